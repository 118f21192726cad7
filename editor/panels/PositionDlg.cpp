#include "editor/panels/PositionDlg.h"

#include "editor/controls/NumEdit.h"
#include "editor/controls/PanelLayout.h"
#include "editor/panels/ElementPanel.h"
#include "model/element/GraphElement.h"
#include "model/session/EditorSession.h"
#include "model/util/DataMode.h"

#include <QGridLayout>
#include <QSignalBlocker>

#include <algorithm>

CPositionDlg::CPositionDlg(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    // Makes the dialog an ordinary child widget that can sit in a panel's layout instead of
    // opening as a window.
    setWindowFlags(Qt::Widget);
    QGridLayout* pGrid = MakeGroupGrid(this, QStringLiteral("位置"));
    m_pX = AddNumField(pGrid, 0, 0, QStringLiteral("X:"), &m_pXSpin);
    m_pY = AddNumField(pGrid, 0, 2, QStringLiteral("Y:"), &m_pYSpin);
    connect(m_pX, &CNumEdit::valueEdited, this, [this] { OnEdited(true); });
    connect(m_pY, &CNumEdit::valueEdited, this, [this] { OnEdited(false); });
}

void CPositionDlg::SetElement(CGraphElement* a_pElement)
{
    m_pElement = a_pElement;
    RefreshControls();
}

void CPositionDlg::RefreshControls()
{
    if (m_pElement == nullptr)
        return;
    // While this is set OnEdited ignores the fields, so a half-loaded value cannot reach the
    // element.
    m_bRefreshing = true;
    const QSize display = CEditorSession::Get().GetDisplaySize();
    // A part larger than the display (or no display at all) stays at 0, never left of it.
    const int maxX = std::max(0, display.width() - m_pElement->GetWidth());
    const int maxY = std::max(0, display.height() - m_pElement->GetHeight());
    SetupNumEditSpin(m_pX, m_pXSpin, 0, maxX, DataMode::Dec);
    SetupNumEditSpin(m_pY, m_pYSpin, 0, maxY, DataMode::Dec);
    // The range limits only the field, so the element is moved as well: at 250 and 100 wide on a
    // 320 display it goes to 220.
    if (m_pElement->GetLeft() > maxX) {
        ChangeElementAround(m_pElement, [&] { m_pElement->SetLeft(maxX); });
    }
    if (m_pElement->GetTop() > maxY) {
        ChangeElementAround(m_pElement, [&] { m_pElement->SetTop(maxY); });
    }
    const QSignalBlocker blockX(m_pX);
    const QSignalBlocker blockY(m_pY);
    m_pX->SetValue(m_pElement->GetLeft());
    m_pY->SetValue(m_pElement->GetTop());
    m_bRefreshing = false;
}

void CPositionDlg::OnEdited(bool a_bX)
{
    if (m_pElement == nullptr || m_bRefreshing)
        return;
    CNumEdit* pEdit = a_bX ? m_pX : m_pY;
    // A field the user has emptied counts as 0, so clearing it moves the element to the edge.
    const int value = pEdit->text().isEmpty() ? 0 : int(pEdit->GetValue());
    ChangeElementAround(m_pElement, [&] { a_bX ? m_pElement->SetLeft(value) : m_pElement->SetTop(value); });
}
