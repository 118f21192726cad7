#include "editor/panels/SizeDlg.h"

#include "editor/controls/NumEdit.h"
#include "editor/controls/PanelLayout.h"
#include "editor/panels/ElementPanel.h"
#include "model/element/GraphElement.h"
#include "model/notify/Notify.h"
#include "model/session/EditorSession.h"
#include "model/util/DataMode.h"

#include <QGridLayout>
#include <QSignalBlocker>

CSizeDlg::CSizeDlg(QWidget* a_pParent) : CNoReturnDlg(a_pParent)
{
    setWindowFlags(Qt::Widget);
    QGridLayout* pGrid = MakeGroupGrid(this, QStringLiteral("尺寸"));
    m_pWidth = AddNumField(pGrid, 0, 0, QStringLiteral("宽:"), &m_pWidthSpin);
    m_pHeight = AddNumField(pGrid, 0, 2, QStringLiteral("高:"), &m_pHeightSpin);
    connect(m_pWidth, &CNumEdit::focusLeft, this, [this] { OnFieldLeft(true); });
    connect(m_pHeight, &CNumEdit::focusLeft, this, [this] { OnFieldLeft(false); });
}

void CSizeDlg::SetMinimumSize(int a_MinWidth, int a_MinHeight)
{
    m_MinWidth = a_MinWidth;
    m_MinHeight = a_MinHeight;
}

void CSizeDlg::SetElement(CGraphElement* a_pElement)
{
    m_pElement = a_pElement;
    RefreshControls();
}

void CSizeDlg::RefreshControls()
{
    if (m_pElement == nullptr || m_bRefreshing)
        return;
    // The flag keeps OnFieldLeft and a nested refresh out while the ranges, the part and the
    // fields are changed one after another.
    m_bRefreshing = true;
    const QSize display = CEditorSession::Get().GetDisplaySize();
    // The limits depend on the part's position: with a display 320 wide and the part's left at
    // 200, 120 remain, and a part 150 wide is shrunk to 120 below.
    m_MaxWidth = display.width() - m_pElement->GetLeft();
    m_MaxHeight = display.height() - m_pElement->GetTop();
    SetupNumEditSpin(m_pWidth, m_pWidthSpin, m_MinWidth, m_MaxWidth, DataMode::Dec);
    SetupNumEditSpin(m_pHeight, m_pHeightSpin, m_MinHeight, m_MaxHeight, DataMode::Dec);
    if (m_pElement->GetWidth() > m_MaxWidth) {
        ChangeElementAround(m_pElement, [&] { m_pElement->SetWidth(m_MaxWidth); });
    }
    if (m_pElement->GetHeight() > m_MaxHeight) {
        ChangeElementAround(m_pElement, [&] { m_pElement->SetHeight(m_MaxHeight); });
    }
    const QSignalBlocker blockWidth(m_pWidth);
    const QSignalBlocker blockHeight(m_pHeight);
    m_pWidth->SetValue(m_pElement->GetWidth());
    m_pHeight->SetValue(m_pElement->GetHeight());
    m_bRefreshing = false;
}

void CSizeDlg::OnFieldLeft(bool a_bWidth)
{
    if (m_pElement == nullptr || m_bRefreshing)
        return;
    CNumEdit* pEdit = a_bWidth ? m_pWidth : m_pHeight;
    const int previous = a_bWidth ? m_pElement->GetWidth() : m_pElement->GetHeight();
    const int minimum = a_bWidth ? m_MinWidth : m_MinHeight;
    const int maximum = a_bWidth ? m_MaxWidth : m_MaxHeight;
    const QString text = pEdit->text().trimmed();
    int value = minimum;
    if (!text.isEmpty()) {
        value = int(pEdit->GetValue());
        // A number outside the limits leaves the part alone, and the field shows the part's
        // present size again.
        if (value < minimum || value > maximum) {
            const QSignalBlocker block(pEdit);
            pEdit->SetValue(previous);
            return;
        }
        // Leaving a field that was not changed changes nothing.
        if (value == previous)
            return;
    } else {
        const QSignalBlocker block(pEdit);
        pEdit->SetValue(minimum);
    }
    ChangeElementAround(m_pElement, [&] { a_bWidth ? m_pElement->SetWidth(value) : m_pElement->SetHeight(value); });
    // The signal carries both sizes although one was edited, read from the part after the change.
    emit sizeApplied(m_pElement->GetWidth(), m_pElement->GetHeight());
    // A value typed into the field reloads the whole panel through the view;
    // the emptied field has its minimum already.
    if (!text.isEmpty())
        NotifyActiveView(ENotifyMessage::AttachElementToPanel, reinterpret_cast<quintptr>(m_pElement));
}
