#include "editor/controls/NoReturnDlg.h"

#include "editor/controls/ControlHelpers.h"

#include <QKeyEvent>

CNoReturnDlg::CNoReturnDlg(QWidget* a_pParent) : QDialog(a_pParent) {}

void CNoReturnDlg::keyPressEvent(QKeyEvent* a_pEvent)
{
    // The focused control has had the key; it must not press the default
    // button or close the panel.
    if (IsEnterOrEscapeKey(a_pEvent)) {
        a_pEvent->accept();
        return;
    }
    QDialog::keyPressEvent(a_pEvent);
}

QString CNoReturnDlg::TrimTrailingZeros(const QString& a_Text)
{
    if (!a_Text.contains(u'.'))
        return a_Text;
    QString text = a_Text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString CNoReturnDlg::TruncateAtDecimalPoint(const QString& a_Text)
{
    const qsizetype point = a_Text.indexOf(u'.');
    return point < 0 ? a_Text : a_Text.left(point);
}
