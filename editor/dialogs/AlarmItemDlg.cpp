#include "editor/dialogs/AlarmItemDlg.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/DialogButtons.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/prompt/PromptService.h"
#include "model/strings/StringTable.h"
#include "model/util/TextUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int kIdsMessageEmpty = 61264;
constexpr int kIdsWordValueOutOfRange = 61265;
constexpr int kIdsUpperBelowLower = 61270;
constexpr int kIdsEnterInteger = 61712;
constexpr int kIdsEnterIntegerInRange = 61715;

constexpr int kBitAddress = 0;
constexpr int kWordAddress = 1;

bool IsCompareWithRange(int a_Mode)
{
    return a_Mode == CAlarmItem::CompareEqual || a_Mode == CAlarmItem::CompareNotEqual;
}

// Stricter than the field filters, which let an empty text or a lone minus stand while the user
// types. Both fail here, as does 1.5; blanks around the number and a leading plus pass.
bool IsIntegerText(const QString& a_Text)
{
    static const QRegularExpression s_Integer(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
    return s_Integer.match(a_Text).hasMatch();
}

bool FitsInt32(const QString& a_Text)
{
    // Read as a double because a long run of digits would overflow an integer conversion, which
    // then gives 0 and would pass. A double holds both 32-bit limits exactly, so 2147483647 passes
    // and 2147483648 does not.
    const double value = a_Text.trimmed().toDouble();
    return value >= double(std::numeric_limits<qint32>::min()) && value <= double(std::numeric_limits<qint32>::max());
}

CRegisterEdit* MakeIntegerEdit(QWidget* a_pParent)
{
    auto* pEdit = new CRegisterEdit(a_pParent);
    // No decimals, but a minus sign stays possible; SetIntegerOnly would refuse it.
    pEdit->SetMaxDecimals(0);
    pEdit->setMaximumWidth(90);
    return pEdit;
}

}  // namespace

CAlarmItemDlg::CAlarmItemDlg(QWidget* a_pParent) : QDialog(a_pParent)
{
    setWindowTitle(QStringLiteral("事件与报警设置"));
    auto* pLayout = new QHBoxLayout(this);
    auto* pLeft = new QVBoxLayout;
    pLayout->addLayout(pLeft);

    auto* pTypeRow = new QHBoxLayout;
    pTypeRow->addWidget(new QLabel(QStringLiteral("地址类型:"), this));
    m_pAddressType = new QComboBox(this);
    m_pAddressType->addItems({QStringLiteral("位地址"), QStringLiteral("字地址")});
    pTypeRow->addWidget(m_pAddressType);
    pTypeRow->addStretch(1);
    pLeft->addLayout(pTypeRow);

    auto* pBitGroup = new QGroupBox(QStringLiteral("位状态触发条件"), this);
    auto* pBitRow = new QHBoxLayout(pBitGroup);
    m_pOnTrigger = new QRadioButton(QStringLiteral("置1时触发(ON触发)"), pBitGroup);
    m_pOffTrigger = new QRadioButton(QStringLiteral("置0时触发(OFF触发)"), pBitGroup);
    auto* pTriggers = new QButtonGroup(this);
    pTriggers->addButton(m_pOnTrigger);
    pTriggers->addButton(m_pOffTrigger);
    pBitRow->addWidget(m_pOnTrigger);
    pBitRow->addWidget(m_pOffTrigger);
    pLeft->addWidget(pBitGroup);

    auto* pWordGroup = new QGroupBox(QStringLiteral("字状态触发条件"), this);
    auto* pWordGrid = new QGridLayout(pWordGroup);
    pWordGrid->addWidget(new QLabel(QStringLiteral("当地址值"), pWordGroup), 0, 0);
    m_pCompare = new QComboBox(pWordGroup);
    m_pCompare->addItems({QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("=="), QStringLiteral("<>"),
                          QStringLiteral(">="), QStringLiteral("<=")});
    pWordGrid->addWidget(m_pCompare, 0, 1);
    m_pValue = MakeIntegerEdit(pWordGroup);
    pWordGrid->addWidget(m_pValue, 0, 2);
    m_pRange = new QCheckBox(QStringLiteral("取值范围"), pWordGroup);
    pWordGrid->addWidget(m_pRange, 1, 0);
    pWordGrid->addWidget(new QLabel(QStringLiteral("下限"), pWordGroup), 1, 1, Qt::AlignRight);
    m_pLower = MakeIntegerEdit(pWordGroup);
    pWordGrid->addWidget(m_pLower, 1, 2);
    pWordGrid->addWidget(new QLabel(QStringLiteral("上限"), pWordGroup), 2, 1, Qt::AlignRight);
    m_pUpper = MakeIntegerEdit(pWordGroup);
    pWordGrid->addWidget(m_pUpper, 2, 2);
    pLeft->addWidget(pWordGroup);

    auto* pBuzzerRow = new QHBoxLayout;
    m_pBuzzer = new QCheckBox(QStringLiteral("触发蜂鸣器"), this);
    pBuzzerRow->addWidget(m_pBuzzer);
    m_pSeconds = new QLineEdit(this);
    m_pSeconds->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_pSeconds));
    m_pSeconds->setMaximumWidth(50);
    pBuzzerRow->addWidget(m_pSeconds);
    pBuzzerRow->addWidget(new QLabel(QStringLiteral("秒(0~10)"), this));
    pBuzzerRow->addStretch(1);
    pLeft->addLayout(pBuzzerRow);

    pLeft->addWidget(new QLabel(QStringLiteral("文字内容"), this));
    m_pMessage = new QPlainTextEdit(this);
    m_pMessage->setMinimumHeight(70);
    pLeft->addWidget(m_pMessage, 1);

    auto* pRight = new QVBoxLayout;
    m_pAddressPage = new CAddressDlg(this);
    pRight->addWidget(m_pAddressPage);
    pRight->addStretch(1);
    pRight->addWidget(OkCancelButtons(this));
    pLayout->addLayout(pRight);

    connect(m_pAddressType, &QComboBox::activated, this, &CAlarmItemDlg::ApplyEnableRules);
    connect(m_pCompare, &QComboBox::activated, this, &CAlarmItemDlg::ApplyEnableRules);
    connect(m_pRange, &QCheckBox::clicked, this, &CAlarmItemDlg::ApplyEnableRules);
    connect(m_pBuzzer, &QCheckBox::clicked, this, &CAlarmItemDlg::ApplyEnableRules);
    connect(m_pMessage, &QPlainTextEdit::textChanged, this, &CAlarmItemDlg::OnMessageEdited);
    connect(m_pMessage, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_bRestoringMessage)
            return;
        m_AcceptedCursor = m_pMessage->textCursor().position();
        m_AcceptedAnchor = m_pMessage->textCursor().anchor();
    });

    // A new alarm: its address is proposed on the first port in use, as a
    // word, and then takes the width of the address type.
    m_Item.m_Flags = CAlarmItem::FlagTriggerOnOne;
    m_Item.m_Upper = 1;
    m_Item.m_Addr.Reset(CAddr::WidthWord, false);
    ShowItem();
}

void CAlarmItemDlg::LoadItem(const CAlarmItem& a_Item)
{
    m_Item = a_Item;
    ShowItem();
}

void CAlarmItemDlg::StoreItem(CAlarmItem& a_Item) const
{
    a_Item = m_Item;
}

void CAlarmItemDlg::ShowItem()
{
    const quint32 flags = m_Item.m_Flags;
    m_pAddressType->setCurrentIndex((flags & CAlarmItem::FlagWordAlarm) != 0 ? kWordAddress : kBitAddress);
    // A mode without an entry in the box, such as 6 beside the entries 0 to 5, is shown as the
    // first one, "<", and OK then stores that.
    m_pCompare->setCurrentIndex(m_Item.GetCompareMode() < m_pCompare->count() ? m_Item.GetCompareMode() : 0);
    ((flags & CAlarmItem::FlagTriggerOnOne) != 0 ? m_pOnTrigger : m_pOffTrigger)->setChecked(true);
    m_pBuzzer->setChecked((flags & CAlarmItem::FlagBuzzer) != 0);
    m_pValue->setText(QString::number(m_Item.m_Value));
    m_pRange->setChecked(m_Item.m_Range);
    m_pUpper->setText(QString::number(m_Item.m_Upper));
    m_pLower->setText(QString::number(m_Item.m_Lower));
    m_pSeconds->setText(QString::number(m_Item.m_Buzzer));
    // Without the flag, textChanged would run OnMessageEdited and measure the loaded text against
    // the previous alarm's message, so a long or non-English one could be thrown out on loading.
    // It stands as loaded and becomes the accepted text.
    m_bRestoringMessage = true;
    m_pMessage->setPlainText(m_Item.m_Message);
    m_bRestoringMessage = false;
    m_AcceptedMessage = m_Item.m_Message;
    m_AcceptedCursor = m_AcceptedAnchor = 0;
    // The page is given the address inside m_Item, a member that keeps its place when LoadItem
    // assigns another alarm, so the pointer holds for the life of the dialog.
    m_pAddressPage->SetElement(&m_Item.m_Addr);
    ApplyEnableRules();
}

// Brings the enabled states, the range tick and the address width in line with the current
// choices. Disabled fields keep their text, which accept still checks and stores, so a bit alarm
// also needs valid numbers in the word fields.
void CAlarmItemDlg::ApplyEnableRules()
{
    const bool bWord = m_pAddressType->currentIndex() == kWordAddress;
    const bool bRangeAllowed = IsCompareWithRange(m_pCompare->currentIndex());
    // Cleared before bRange is read below: a tick left standing on "<" would disable the value
    // field while both limits are disabled too.
    if (!bRangeAllowed)
        m_pRange->setChecked(false);
    const bool bRange = m_pRange->isChecked();
    m_pSeconds->setEnabled(m_pBuzzer->isChecked());
    m_pRange->setEnabled(bWord && bRangeAllowed);
    m_pValue->setEnabled(bWord && !bRange);
    m_pLower->setEnabled(bWord && bRangeAllowed && bRange);
    m_pUpper->setEnabled(bWord && bRangeAllowed && bRange);
    m_pCompare->setEnabled(bWord);
    m_pOnTrigger->setEnabled(!bWord);
    m_pOffTrigger->setEnabled(!bWord);
    m_Item.m_Addr.SetWidth(bWord ? CAddr::WidthWord : CAddr::WidthBit);
    m_pAddressPage->RefreshControls();
}

void CAlarmItemDlg::OnMessageEdited()
{
    if (m_bRestoringMessage)
        return;
    const QString text = m_pMessage->toPlainText();
    // The English rule compares counts, so a message that already holds other characters can still
    // be edited. With three of them accepted, a change leaving three or two passes and one making
    // four is refused. For the length, 1024 passes and 1025 does not.
    const bool bRefused = text.size() > kMaxMessageLength ||
                          (m_bEnglishOnly && CountNonAsciiChars(text) > CountNonAsciiChars(m_AcceptedMessage));
    if (!bRefused) {
        m_AcceptedMessage = text;
        return;
    }
    // The change does not go in: the previous text and selection come back.
    m_bRestoringMessage = true;
    m_pMessage->setPlainText(m_AcceptedMessage);
    QTextCursor cursor = m_pMessage->textCursor();
    // Setting the anchor first and then moving with KeepAnchor rebuilds the selection in its old
    // direction. qMin keeps both ends inside the restored text.
    cursor.setPosition(qMin(m_AcceptedAnchor, int(m_AcceptedMessage.size())));
    cursor.setPosition(qMin(m_AcceptedCursor, int(m_AcceptedMessage.size())), QTextCursor::KeepAnchor);
    m_pMessage->setTextCursor(cursor);
    m_pMessage->ensureCursorVisible();
    m_bRestoringMessage = false;
}

// Stops at the first field that fails, in the order value, upper, lower, seconds, and selects its
// text for retyping. It must run before CheckValues, whose conversions would take an empty text
// for 0.
bool CAlarmItemDlg::ExchangeIntegers()
{
    for (QLineEdit* pEdit : {static_cast<QLineEdit*>(m_pValue), static_cast<QLineEdit*>(m_pUpper),
                             static_cast<QLineEdit*>(m_pLower), m_pSeconds}) {
        if (!IsIntegerText(pEdit->text())) {
            MessageBoxRes(kIdsEnterInteger);
            pEdit->setFocus();
            pEdit->selectAll();
            return false;
        }
    }
    const double seconds = m_pSeconds->text().trimmed().toDouble();
    // Both ends are allowed: 0 and 10 pass, 11 is refused. After this the toInt in accept cannot
    // overflow.
    if (seconds < 0 || seconds > kMaxBuzzerSeconds) {
        Prompts().MessageBox(FormatResText(LoadResString(kIdsEnterIntegerInRange), {0, kMaxBuzzerSeconds}), QString(),
                             EPromptButtons::Ok, EPromptIcon::None);
        m_pSeconds->setFocus();
        m_pSeconds->selectAll();
        return false;
    }
    return true;
}

bool CAlarmItemDlg::CheckValues() const
{
    if (m_pMessage->toPlainText().trimmed().isEmpty()) {
        MessageBoxRes(kIdsMessageEmpty);
        return false;
    }
    // Every limit must hold in the panel's 32-bit comparison, whatever the
    // alarm type, or it would be stored cut to another number.
    if (!FitsInt32(m_pLower->text()) || !FitsInt32(m_pUpper->text()) || !FitsInt32(m_pValue->text())) {
        MessageBoxRes(kIdsWordValueOutOfRange);
        return false;
    }
    // Equal limits pass, so 5 to 5 is a range of one value, while upper 4 with lower 5 is refused.
    // The test runs even when the range is switched off.
    if (m_pUpper->text().trimmed().toLongLong() < m_pLower->text().trimmed().toLongLong()) {
        MessageBoxRes(kIdsUpperBelowLower);
        return false;
    }
    return true;
}

void CAlarmItemDlg::accept()
{
    if (!ExchangeIntegers() || !CheckValues())
        return;
    quint32 flags = quint32(m_pCompare->currentIndex()) << CAlarmItem::FlagCompareModeShift;
    if (m_pAddressType->currentIndex() == kWordAddress)
        flags |= CAlarmItem::FlagWordAlarm;
    if (m_pOnTrigger->isChecked())
        flags |= CAlarmItem::FlagTriggerOnOne;
    if (m_pBuzzer->isChecked())
        flags |= CAlarmItem::FlagBuzzer;
    m_Item.m_Flags = flags;
    // The casts to 32 bits lose nothing here, since FitsInt32 has passed the texts of value, upper
    // and lower.
    m_Item.m_Value = qint32(m_pValue->text().trimmed().toLongLong());
    m_Item.m_Range = m_pRange->isChecked();
    m_Item.m_Upper = qint32(m_pUpper->text().trimmed().toLongLong());
    m_Item.m_Lower = qint32(m_pLower->text().trimmed().toLongLong());
    m_Item.m_Buzzer = m_pSeconds->text().trimmed().toInt();
    m_Item.m_Message = m_pMessage->toPlainText().trimmed();
    QDialog::accept();
}
