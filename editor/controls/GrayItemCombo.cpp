/*
 * Keeps the user's choice in a combo box on enabled items. Navigation keys are worked out here so
 * that they skip disabled items; other input goes to QComboBox and comes back through its
 * activated signal to OnActivated, which accepts the item or restores m_LastAccepted. The input
 * handlers call RememberAccepted first, so that the item to restore is up to date.
 */
#include "editor/controls/GrayItemCombo.h"

#include <QKeyEvent>
#include <QStandardItemModel>

CGrayItemCombo::CGrayItemCombo(QWidget* a_pParent) : QComboBox(a_pParent)
{
    connect(this, &QComboBox::activated, this, &CGrayItemCombo::OnActivated);
}

bool CGrayItemCombo::IsItemEnabled(int a_Index) const
{
    const auto* pModel = qobject_cast<const QStandardItemModel*>(model());
    // Index -1, which is no selection, counts as enabled too.
    if (a_Index < 0 || a_Index >= count() || pModel == nullptr)
        return true;
    return pModel->item(a_Index)->isEnabled();
}

void CGrayItemCombo::EnableItem(int a_Index, bool a_bEnabled)
{
    auto* pModel = qobject_cast<QStandardItemModel*>(model());
    if (a_Index < 0 || a_Index >= count() || pModel == nullptr)
        return;
    pModel->item(a_Index)->setEnabled(a_bEnabled);
}

int CGrayItemCombo::FindEnabled(int a_From, int a_Step) const
{
    // A start outside the list ends the loop at once and gives -1.
    for (int i = a_From; i >= 0 && i < count(); i += a_Step) {
        if (IsItemEnabled(i))
            return i;
    }
    return -1;
}

void CGrayItemCombo::RememberAccepted()
{
    // The owner may have set the current item from code, which sends no activated signal, so the
    // accepted index is refreshed before input is handled.
    if (IsItemEnabled(currentIndex()))
        m_LastAccepted = currentIndex();
}

void CGrayItemCombo::OnActivated(int a_Index)
{
    if (!IsItemEnabled(a_Index)) {
        // Put the last accepted choice back and tell the owner, which reads it again.
        setCurrentIndex(m_LastAccepted);
        emit choiceMade(m_LastAccepted);
        return;
    }
    m_LastAccepted = a_Index;
    emit choiceMade(a_Index);
}

void CGrayItemCombo::keyPressEvent(QKeyEvent* a_pEvent)
{
    RememberAccepted();
    const int current = currentIndex();
    const int last = count() - 1;
    int target = -2;  // -2: the key is the list's own
    // Keys with Alt stay with QComboBox, as Alt+Down opens the list.
    if (!(a_pEvent->modifiers() & Qt::AltModifier)) {
        switch (a_pEvent->key()) {
        case Qt::Key_End:
            // With items 0 to 3 and item 3 disabled, End asks FindEnabled from 2 downwards. A
            // result of -1 means no enabled item that way, and the key then changes nothing.
            target = IsItemEnabled(last) ? last : FindEnabled(last - 1, -1);
            break;
        case Qt::Key_Home:
            target = IsItemEnabled(0) ? 0 : FindEnabled(1, 1);
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (current > 0)
                target = IsItemEnabled(current - 1) ? current - 1 : FindEnabled(current - 2, -1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (current < last)
                target = IsItemEnabled(current + 1) ? current + 1 : FindEnabled(current + 2, 1);
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The page keys are swallowed without moving the choice.
            return;
        default:
            break;
        }
    }
    if (target == -2) {
        QComboBox::keyPressEvent(a_pEvent);
        return;
    }
    if (target >= 0 && target != current) {
        // setCurrentIndex does not send activated, so OnActivated does not run and its two steps
        // are done here.
        setCurrentIndex(target);
        m_LastAccepted = target;
        emit choiceMade(target);
    }
}

void CGrayItemCombo::mousePressEvent(QMouseEvent* a_pEvent)
{
    RememberAccepted();
    QComboBox::mousePressEvent(a_pEvent);
}

void CGrayItemCombo::wheelEvent(QWheelEvent* a_pEvent)
{
    RememberAccepted();
    QComboBox::wheelEvent(a_pEvent);
}
