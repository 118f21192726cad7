#include "editor/panels/FocusSizeDlg.h"

#include "editor/controls/NumEdit.h"
#include "editor/controls/PanelLayout.h"
#include "editor/panels/ElementPanel.h"
#include "model/element/FunckeyGE.h"
#include "model/session/EditorSession.h"
#include "model/util/DataMode.h"

#include <QGridLayout>
#include <QSignalBlocker>

#include <algorithm>

namespace {
constexpr int kMaxInputOrder = 65535;
}

CFocusSizeDlg::CFocusSizeDlg(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    // Embeds the page in its parent instead of opening it as a window.
    setWindowFlags(Qt::Widget);
    auto* pGrid = new QGridLayout(this);
    pGrid->setContentsMargins(0, 0, 0, 0);
    m_pOrder = AddNumField(pGrid, 0, 0, QStringLiteral("焦点序号："), &m_pOrderSpin);
    m_pWidth = AddNumField(pGrid, 1, 0, QStringLiteral("宽度："), &m_pWidthSpin);
    m_pHeight = AddNumField(pGrid, 2, 0, QStringLiteral("高度："), &m_pHeightSpin);
    pGrid->setColumnStretch(2, 1);
    pGrid->setRowStretch(3, 1);
    connect(m_pOrder, &CNumEdit::valueEdited, this, &CFocusSizeDlg::OnOrderEdited);
    connect(m_pWidth, &CNumEdit::valueEdited, this, [this] { OnSizeEdited(true); });
    connect(m_pHeight, &CNumEdit::valueEdited, this, [this] { OnSizeEdited(false); });
}

void CFocusSizeDlg::SetElement(CFunckeyGE* a_pKey)
{
    m_pKey = a_pKey;
    RefreshControls();
}

void CFocusSizeDlg::RefreshControls()
{
    if (m_pKey == nullptr)
        return;
    // The limits are set before the signal blockers exist, so during that step this flag is what
    // stops the edit handlers from writing to the key.
    m_bRefreshing = true;
    const QSize display = CEditorSession::Get().GetDisplaySize();
    SetupNumEditSpin(m_pOrder, m_pOrderSpin, 1, kMaxInputOrder, DataMode::Dec);
    // std::max keeps the range valid when the display is narrower than kMinSide: a width of 0
    // gives 4 to 4, a width of 320 gives 4 to 320.
    SetupNumEditSpin(m_pWidth, m_pWidthSpin, kMinSide, std::max(kMinSide, display.width()), DataMode::Dec);
    SetupNumEditSpin(m_pHeight, m_pHeightSpin, kMinSide, std::max(kMinSide, display.height()), DataMode::Dec);
    const QSignalBlocker blockOrder(m_pOrder);
    const QSignalBlocker blockWidth(m_pWidth);
    const QSignalBlocker blockHeight(m_pHeight);
    m_pOrder->SetValue(m_pKey->GetInputOrder());
    m_pWidth->SetValue(m_pKey->GetWidth());
    m_pHeight->SetValue(m_pKey->GetHeight());
    m_bRefreshing = false;
}

void CFocusSizeDlg::OnOrderEdited()
{
    if (m_pKey == nullptr || m_bRefreshing)
        return;
    const int order = int(m_pOrder->GetValue());  // an empty field reads as the minimum
    ChangeElementAround(m_pKey, [&] { m_pKey->SetInputOrder(order); });
}

void CFocusSizeDlg::OnSizeEdited(bool a_bWidth)
{
    if (m_pKey == nullptr || m_bRefreshing)
        return;
    const CNumEdit* pEdit = a_bWidth ? m_pWidth : m_pHeight;
    // A cleared field counts as the smallest side, 4.
    const int side = pEdit->text().isEmpty() ? kMinSide : int(pEdit->GetValue());
    ChangeElementAround(m_pKey, [&] { a_bWidth ? m_pKey->SetWidth(side) : m_pKey->SetHeight(side); });
    // Sent after the change, so a listener that reads the key finds the new size.
    emit sizeEdited();
}
