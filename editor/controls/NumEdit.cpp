#include "editor/controls/NumEdit.h"

#include "editor/controls/ControlHelpers.h"
#include "model/util/DataMode.h"
#include "model/util/ValueText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace {

const char* AllowedCharsOf(int a_Radix)
{
    switch (a_Radix) {
    case DataMode::Oct:
        return "01234567";
    case DataMode::Dec:
        return "0123456789";
    case DataMode::Hex:
        return "0123456789abcdefABCDEF";
    case DataMode::DecSign:
        return "-0123456789";
    default:
        // Null makes SetRadix keep the characters allowed before.
        return nullptr;
    }
}

int BaseOf(int a_Radix)
{
    return a_Radix == DataMode::Oct ? 8 : a_Radix == DataMode::Hex ? 16 : 10;
}

// The text's value read as the field's reader does (sign, then the digits of
// the base up to the first other character), but exact: nothing when no
// 64-bit number holds it, so a long run of digits is refused, never wrapped
// or cut to the reader's limit.
std::optional<qint64> ExactValue(const QString& a_Text, int a_Radix)
{
    const int base = BaseOf(a_Radix);
    qsizetype i = 0;
    const bool bNegative = i < a_Text.size() && a_Text[i] == u'-';
    if (bNegative || (i < a_Text.size() && a_Text[i] == u'+'))
        ++i;
    // The negative side reaches one further, to 2^63 instead of 2^63 - 1.
    const quint64 limit =
        bNegative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (; i < a_Text.size(); ++i) {
        const char16_t c = a_Text[i].unicode();
        // A character that is no digit gets the value of the base itself, so the next test ends
        // the number there, as it does for an "A" in a decimal text.
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                   : base;
        if (digit >= base)
            break;
        // Testing before multiplying keeps the sum from overflowing. After 922337203685477580 in
        // base 10, a digit 7 just reaches the positive limit and passes, while for 8 the quotient
        // is one smaller and the text is refused.
        if (magnitude > (limit - quint64(digit)) / quint64(base))
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(digit);
    }
    // 2^63 does not fit a qint64, so the smallest number is returned directly instead of by
    // negation.
    if (bNegative)
        return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return qint64(magnitude);
}

}  // namespace

// Hands every candidate text of the field to the field's own check.
class CNumEditValidator : public QValidator {
public:
    explicit CNumEditValidator(CNumEdit* a_pEdit) : QValidator(a_pEdit), m_pEdit(a_pEdit) {}
    // There is no Intermediate state: unfinished text must count as acceptable, or the line edit
    // would not let it be typed.
    State validate(QString& a_Input, int&) const override { return m_pEdit->Validate(a_Input) ? Acceptable : Invalid; }

private:
    CNumEdit* m_pEdit;
};

CNumEdit::CNumEdit(QWidget* a_pParent) : QLineEdit(a_pParent)
{
    SetRadix(DataMode::Dec);
    setValidator(new CNumEditValidator(this));
    // Keeps the standing text at hand, so that Validate can recognize it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& a_Text) { m_LastText = a_Text; });
    connect(this, &QLineEdit::textEdited, this, &CNumEdit::valueEdited);
}

void CNumEdit::SetRadix(int a_Radix)
{
    m_Radix = a_Radix;
    if (const char* pChars = AllowedCharsOf(a_Radix))
        m_AllowedChars = QString::fromLatin1(pChars);
}

qint64 CNumEdit::TextToValue(const QString& a_Text) const
{
    // An empty field reads as the minimum.
    return a_Text.isEmpty() ? m_Min : ParseValue(a_Text, m_Radix);
}

QString CNumEdit::ValueToText(qint64 a_Value) const
{
    return FormatValue(a_Value, m_Radix);
}

qint64 CNumEdit::GetValue() const
{
    return TextToValue(text());
}

qint64 CNumEdit::SetValue(qint64 a_Value)
{
    // A value out of range gives the default, not the nearest limit: with 0 to 100 and default 5,
    // 200 becomes 5. The inner max keeps std::clamp's upper bound from falling below its lower
    // one.
    if (a_Value < m_Min || a_Value > m_Max)
        a_Value = std::clamp(m_Default, m_Min, std::max(m_Min, m_Max));
    SetTextQuietly(ValueToText(a_Value));
    return a_Value;
}

void CNumEdit::StepBy(int a_Delta)
{
    const qint64 value = GetValue() + a_Delta;
    // A step beyond a limit is dropped, not cut to the limit.
    if (value < m_Min || value > m_Max)
        return;
    SetValue(value);
    // setText does not send textEdited, so the step has to be announced here.
    emit valueEdited();
}

bool CNumEdit::CheckInput(const QString& a_Candidate)
{
    const ERefusal refusal = Check(a_Candidate);
    if (refusal == ERefusal::Range)
        ShowRangeMessage();
    return refusal == ERefusal::None;
}

// Tests the form first, whose faults are refused silently, then the upper limit. A value below the
// minimum passes: with a minimum of 10, "1" may become "15".
CNumEdit::ERefusal CNumEdit::Check(const QString& a_Candidate) const
{
    if (a_Candidate.startsWith(u'0') && a_Candidate.size() > 1) {
        // Decimal and hexadecimal fields never hold leading zeros.
        if (m_Radix == DataMode::Oct) {
            // Octal allows a leading zero: "07" and "00" pass, "007" does not.
            if (a_Candidate.startsWith(QLatin1String("00")) && a_Candidate.size() > 2)
                return ERefusal::Silent;
        } else if (!a_Candidate.startsWith(QLatin1String("0H"))) {
            return ERefusal::Silent;
        }
    } else if (a_Candidate.startsWith(QLatin1String("-0"))) {
        return ERefusal::Silent;
    }
    if (a_Candidate.indexOf(u'-', 1) >= 0)
        return ERefusal::Silent;
    const qsizetype h = a_Candidate.indexOf(u'H');
    // An "H" may stand only at the end, so of the texts let through above as "0H", just "0H"
    // itself remains.
    if (h >= 0 && h != a_Candidate.size() - 1)
        return ERefusal::Silent;

    const std::optional<qint64> value =
        a_Candidate.isEmpty() ? std::optional<qint64>(m_Min) : ExactValue(a_Candidate, m_Radix);
    // A number too long for 64 bits has no value here and is refused as out of range.
    return value && *value <= m_Max ? ERefusal::None : ERefusal::Range;
}

void CNumEdit::ShowRangeMessage()
{
    ShowInputRangeMessage(ValueToText(m_Min), ValueToText(m_Max));
}

bool CNumEdit::Validate(QString& a_Candidate)
{
    // Setting the text and Qt's own revalidation of the text that stands need no check.
    if (m_bSettingText || a_Candidate == m_LastText)
        return true;
    for (QChar c : a_Candidate) {
        // A character outside the radix is dropped without a message, as m_Refusal is not set.
        if (!m_AllowedChars.contains(c))
            return false;
    }
    if (m_Radix == DataMode::Hex)
        a_Candidate = a_Candidate.toUpper();
    m_Refusal = Check(a_Candidate);
    if (m_Refusal == ERefusal::None)
        return true;
    // Typing finishes the refusal at once; a paste or drop when the edit is done with it.
    QTimer::singleShot(0, this, &CNumEdit::FinishRefusal);
    return false;
}

void CNumEdit::FinishRefusal()
{
    // The refusal is cleared before the message is shown. The key or drop handler and the timer
    // both come here, and whichever is second finds nothing to do.
    const ERefusal refusal = std::exchange(m_Refusal, ERefusal::None);
    if (refusal == ERefusal::None)
        return;
    if (refusal == ERefusal::Range)
        ShowRangeMessage();
    // With the text selected, the next key replaces it.
    selectAll();
    setFocus();
}

void CNumEdit::keyPressEvent(QKeyEvent* a_pEvent)
{
    // The base class runs the validator, so the refusal is known only after this call.
    QLineEdit::keyPressEvent(a_pEvent);
    FinishRefusal();
}

void CNumEdit::dropEvent(QDropEvent* a_pEvent)
{
    QLineEdit::dropEvent(a_pEvent);
    FinishRefusal();
}

void CNumEdit::focusOutEvent(QFocusEvent* a_pEvent)
{
    QLineEdit::focusOutEvent(a_pEvent);
    emit focusLeft();
    // The owner may have put a value of its own into the field meanwhile.
    QString working = text();
    bool bCorrected = false;
    if (working.isEmpty()) {
        working = ValueToText(m_Min);
        // Where empty text is allowed, or the limits are equal, the field stays empty and the
        // minimum stands in for the test below.
        if (m_Min != m_Max && !m_bAllowEmpty) {
            SetTextQuietly(working);
            bCorrected = true;
        }
    } else if (working == QLatin1String("-")) {
        working = ValueToText(TextToValue(working));
        SetTextQuietly(working);
        bCorrected = true;
    }
    // Makes up for the lower limit that Check leaves out: "1" with a minimum of 10 becomes "10".
    if (TextToValue(working) < m_Min) {
        SetTextQuietly(ValueToText(m_Min));
        bCorrected = true;
    }
    // Sent once, after the last correction, so the owner reads the final value.
    if (bCorrected)
        emit valueEdited();
}

void CNumEdit::SetTextQuietly(const QString& a_Text)
{
    // The flag makes Validate accept the text as it is, without a message.
    m_bSettingText = true;
    setText(a_Text);
    m_bSettingText = false;
    // Also when the owner blocks the field's signals while it loads.
    m_LastText = a_Text;
}

CNumSpinButton::CNumSpinButton(QWidget* a_pParent)
    : QWidget(a_pParent), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this))
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    for (auto [pButton, arrow, delta] : {std::tuple{m_pUp, Qt::UpArrow, 1}, std::tuple{m_pDown, Qt::DownArrow, -1}}) {
        pButton->setArrowType(arrow);
        // A button held down keeps sending clicked and so keeps stepping.
        pButton->setAutoRepeat(true);
        // The focus stays in the field, so a step does not set off the corrections of
        // focusOutEvent.
        pButton->setFocusPolicy(Qt::NoFocus);
        pButton->setFixedSize(16, 11);
        pLayout->addWidget(pButton);
        // The init capture copies delta, as C++17 does not let a lambda capture a structured
        // binding by name.
        connect(pButton, &QToolButton::clicked, this, [this, delta = delta] {
            if (m_pBuddy != nullptr)
                m_pBuddy->StepBy(delta);
        });
    }
}

void SetupNumEditSpin(CNumEdit* a_pEdit, CNumSpinButton* a_pSpin, qint64 a_Min, qint64 a_Max, int a_Radix)
{
    // The field's limits are those that NumEditSpinRange returns for this radix, not a_Min and
    // a_Max directly.
    const CNumEditSpinRange range = NumEditSpinRange(a_Min, a_Max, a_Radix);
    a_pEdit->SetRadix(a_Radix);
    a_pEdit->SetMin(range.m_Minimum);
    a_pEdit->SetMax(range.m_Maximum);
    // A field without step buttons passes null here.
    if (a_pSpin != nullptr)
        a_pSpin->SetBuddy(a_pEdit);
}
