/*
 * Holds typed, pasted or dropped text to the form of a decimal number through two separate
 * filters. keyPressEvent asks AcceptsChar about a plain printable key and swallows a refused one,
 * while a regular expression validator judges the resulting text as a whole. Both follow the same
 * two settings, so a setter has to rebuild the validator through UpdateValidator.
 */
#include "editor/controls/RegisterEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

CRegisterEdit::CRegisterEdit(QWidget* a_pParent) : QLineEdit(QStringLiteral("0"), a_pParent)
{
    UpdateValidator();
}

void CRegisterEdit::SetMaxDecimals(int a_MaxDecimals)
{
    m_MaxDecimals = a_MaxDecimals;
    UpdateValidator();
}

void CRegisterEdit::SetIntegerOnly(bool a_bIntegerOnly)
{
    m_bIntegerOnly = a_bIntegerOnly;
    UpdateValidator();
}

// What a paste or drop may leave. Deleting may leave a point in front, as it
// always could; typing is held to the caret rules of AcceptsChar.
void CRegisterEdit::UpdateValidator()
{
    QString pattern;
    if (m_bIntegerOnly)
        pattern = QStringLiteral("\\d*");
    else if (m_MaxDecimals <= 0)
        pattern = QStringLiteral("-?\\d*");
    else
        pattern = QStringLiteral("-?\\d*(\\.\\d{0,%1})?").arg(m_MaxDecimals);
    // setValidator leaves the old validator alive as a child of the field, so without this line
    // they would pile up with each change of the settings.
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

bool CRegisterEdit::AcceptsChar(QChar a_Char) const
{
    const QString current = text();
    // The caret as the control reports it, in characters.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (a_Char.isDigit() && a_Char.unicode() < 128) {
        const qsizetype point = current.indexOf(u'.');
        if (point < 0)
            return true;
        // The limit counts the digits behind the point: with two decimals allowed, 1.25 takes no
        // further digit there (4 - 1 - 1 is 2) but still takes one before the point.
        return caret < point || current.size() - point - 1 < m_MaxDecimals;
    }
    if (m_bIntegerOnly)
        return false;
    if (a_Char == u'-')
        return caret == 0 && (current.isEmpty() || !current.startsWith(u'-'));
    if (a_Char == u'.') {
        const bool bBehindSign = caret == 1 && current.startsWith(u'-');
        return m_MaxDecimals != 0 && !current.contains(u'.') && caret != 0 && !bBehindSign;
    }
    return false;
}

void CRegisterEdit::keyPressEvent(QKeyEvent* a_pEvent)
{
    const QString typed = a_pEvent->text();
    const bool bCommand = a_pEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!bCommand && typed.size() == 1 && typed[0].isPrint() && !AcceptsChar(typed[0]))
        return;
    QLineEdit::keyPressEvent(a_pEvent);
}

void CRegisterEdit::focusOutEvent(QFocusEvent* a_pEvent)
{
    QLineEdit::focusOutEvent(a_pEvent);
    emit focusLeft();
}
