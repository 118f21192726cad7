/*
 * Accepts typed digits, reads them as a number clamped to the caller's range, and refills itself
 * when left empty.
 */
#include "editor/wizard/DigitsEdit.h"

#include "editor/dialogs/ControlHelpers.h"

#include <QRegularExpressionValidator>

#include <algorithm>

CDigitsEdit::CDigitsEdit(const QString& a_EmptyText, QWidget* a_pParent) : QLineEdit(a_pParent), m_EmptyText(a_EmptyText)
{
    // Ten digits hold every value of a 32-bit field; longer texts are clamped.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
}

int CDigitsEdit::Value(int a_Minimum, int a_Maximum) const
{
    // Ten digits can exceed an int, so the text is read as 64 bits and clamped before narrowing:
    // 9999999999 with a maximum of 65535 gives 65535.
    const qint64 value = text().trimmed().toLongLong();
    return int(std::clamp<qint64>(value, a_Minimum, a_Maximum));
}

void CDigitsEdit::SetValue(int a_Value)
{
    setText(QString::number(a_Value));
}

void CDigitsEdit::focusOutEvent(QFocusEvent* a_pEvent)
{
    // Done before the base class, which may emit editingFinished; its listeners then see the
    // refilled text.
    SetTextIfEmpty(this, m_EmptyText);
    QLineEdit::focusOutEvent(a_pEvent);
}
