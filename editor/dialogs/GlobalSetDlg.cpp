#include "editor/dialogs/GlobalSetDlg.h"

#include "editor/controls/AddressDlg.h"
#include "editor/controls/ComboFillers.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/controls/DialogButtons.h"
#include "editor/controls/RegisterEdit.h"
#include "editor/prompt/PromptService.h"
#include "model/notify/Notify.h"
#include "model/project/RH450Project.h"
#include "model/settings/GlobalSetting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

constexpr int kIdsPasswordOutOfRange = 61263;
// The integer prompt of a field that must hold a number.
constexpr int kIdsEnterInteger = 61712;

// The saver times offered and the minutes each stands for.
struct CSaverTime {
    const char* m_pText;
    quint16 m_Minutes;
};
// The position in this table is also the index in the saver combo, both when loading and when
// saving. Inserting or moving a row therefore also calls for a look at kDefaultSaverIndex.
const CSaverTime kSaverTimes[] = {
    {"从不", 0},    {"1分钟", 1},   {"2分钟", 2},   {"3分钟", 3},   {"5分钟", 5},  {"10分钟", 10},
    {"15分钟", 15}, {"20分钟", 20}, {"30分钟", 30}, {"45分钟", 45}, {"1小时", 60},
};
// The index shown for minutes the list does not have.
constexpr int kDefaultSaverIndex = 3;

// The screen number of the selected item; 0 when none is selected.
quint16 SelectedScreen(const QComboBox* a_pCombo)
{
    // toUInt gives 0 for text that is not a number, an empty one included.
    return quint16(GetComboText(a_pCombo).toUInt());
}

// Turns a tick into its mask, so that a flag word can be put together with OR.
quint32 Bit(bool a_bSet, quint32 a_Bit)
{
    return a_bSet ? a_Bit : 0;
}

QComboBox* ScreenCombo(QWidget* a_pParent)
{
    auto* pCombo = new QComboBox(a_pParent);
    pCombo->setMinimumContentsLength(6);
    return pCombo;
}

}  // namespace

CGlobalSetDlg::CGlobalSetDlg(CRH450Project& a_Project, QWidget* a_pParent) : QDialog(a_pParent), m_Project(a_Project)
{
    setWindowTitle(QStringLiteral("全局设定"));
    m_ControlAddr.Reset(CAddr::WidthWord, false);

    // The panel's own parameters.
    auto* pPanelGroup = new QGroupBox(QStringLiteral("ZQ参数设定"), this);
    auto* pPanelGrid = new QGridLayout(pPanelGroup);
    m_pInitialScreen = ScreenCombo(pPanelGroup);
    m_pPasswordScreen = ScreenCombo(pPanelGroup);
    m_pCommonCheck = new QCheckBox(QStringLiteral("公共画面"), pPanelGroup);
    m_pCommonScreen = ScreenCombo(pPanelGroup);
    m_pSaverTime = new QComboBox(pPanelGroup);
    for (const CSaverTime& time : kSaverTimes)
        m_pSaverTime->addItem(QString::fromUtf8(time.m_pText));
    m_pSaverShowScreen = new QRadioButton(QStringLiteral("显示画面"), pPanelGroup);
    m_pSaverBacklight = new QRadioButton(QStringLiteral("仅关闭背光"), pPanelGroup);
    // The group makes the two modes exclusive, so UpdateEnabling and SaveSettings each need to
    // test only one of the buttons.
    auto* pSaverModes = new QButtonGroup(this);
    pSaverModes->addButton(m_pSaverShowScreen);
    pSaverModes->addButton(m_pSaverBacklight);
    m_pSaverScreen = ScreenCombo(pPanelGroup);
    m_pPasswordOnResume = new QCheckBox(QStringLiteral("屏保恢复时需要口令"), pPanelGroup);
    m_pPasswordLevel = new QComboBox(pPanelGroup);
    // The text is the level but the setting holds the index: level 3 is index 2, and 2 is what
    // SaveSettings stores.
    for (int level = 1; level <= kLevelCount; ++level)
        m_pPasswordLevel->addItem(QString::number(level));
    m_pBuzzerMute = new QCheckBox(QStringLiteral("蜂鸣器静音"), pPanelGroup);
    m_pSwapWords = new QCheckBox(QStringLiteral("双字交换(大端字节序)"), pPanelGroup);
    m_pFocusDisplay = new QComboBox(pPanelGroup);
    // The order matters: the index itself is stored in the focus bits of the flags.
    m_pFocusDisplay->addItems({QStringLiteral("反色"), QStringLiteral("闪烁")});

    // Each grid row is closed by the row++ on its last widget. After the last one row is 11, an
    // empty row that takes the stretch and keeps the others together at the top.
    int row = 0;
    pPanelGrid->addWidget(new QLabel(QStringLiteral("初始画面"), pPanelGroup), row, 0);
    pPanelGrid->addWidget(m_pInitialScreen, row++, 1);
    pPanelGrid->addWidget(new QLabel(QStringLiteral("密码画面"), pPanelGroup), row, 0);
    pPanelGrid->addWidget(m_pPasswordScreen, row++, 1);
    pPanelGrid->addWidget(m_pCommonCheck, row, 0);
    pPanelGrid->addWidget(m_pCommonScreen, row++, 1);
    pPanelGrid->addWidget(new QLabel(QStringLiteral("屏幕保护"), pPanelGroup), row, 0);
    pPanelGrid->addWidget(m_pSaverTime, row++, 1);
    pPanelGrid->addWidget(m_pSaverShowScreen, row, 0);
    pPanelGrid->addWidget(m_pSaverScreen, row++, 1);
    pPanelGrid->addWidget(m_pSaverBacklight, row++, 0, 1, 2);
    pPanelGrid->addWidget(m_pPasswordOnResume, row++, 0, 1, 2);
    pPanelGrid->addWidget(new QLabel(QStringLiteral("密码级"), pPanelGroup), row, 0);
    pPanelGrid->addWidget(m_pPasswordLevel, row++, 1);
    pPanelGrid->addWidget(m_pBuzzerMute, row++, 0, 1, 2);
    pPanelGrid->addWidget(m_pSwapWords, row++, 0, 1, 2);
    pPanelGrid->addWidget(new QLabel(QStringLiteral("焦点显示"), pPanelGroup), row, 0);
    pPanelGrid->addWidget(m_pFocusDisplay, row++, 1);
    pPanelGrid->setRowStretch(row, 1);

    // The PLC's control of the screen number.
    auto* pControlGroup = new QGroupBox(QStringLiteral("全局控制"), this);
    auto* pPlcGroup = new QGroupBox(QStringLiteral("PLC控制"), pControlGroup);
    auto* pPlcGrid = new QGridLayout(pPlcGroup);
    m_pAutoChange = new QCheckBox(QStringLiteral("自动变换显示画面，对应"), pPlcGroup);
    m_pReport = new QCheckBox(QStringLiteral("报告当前画面号，对应"), pPlcGroup);
    pPlcGrid->addWidget(m_pAutoChange, 0, 0);
    pPlcGrid->addWidget(new QLabel(QStringLiteral("(ZQ<-PLC)控制蜂鸣器"), pPlcGroup), 0, 1);
    pPlcGrid->addWidget(m_pReport, 1, 0);
    pPlcGrid->addWidget(new QLabel(QStringLiteral("(ZQ->PLC)"), pPlcGroup), 1, 1);
    pPlcGrid->setColumnStretch(0, 1);
    m_pAddressPage = new CAddressDlg(pControlGroup);
    m_pAddressPage->SetCaption(QStringLiteral("控制地址"));
    auto* pControlLayout = new QVBoxLayout(pControlGroup);
    pControlLayout->addWidget(pPlcGroup);
    pControlLayout->addWidget(m_pAddressPage, 1);

    // The level passwords, two columns of four.
    auto* pPasswordGroup = new QGroupBox(QStringLiteral("密码设定(0~999999999)"), this);
    auto* pPasswordGrid = new QGridLayout(pPasswordGroup);
    for (int level = 0; level < kLevelCount; ++level) {
        auto* pEdit = new CRegisterEdit(pPasswordGroup);
        pEdit->SetIntegerOnly(true);
        pEdit->SetMaxDecimals(0);
        m_Passwords[level] = pEdit;
        // Each block of four takes a label column and an edit column. Level index 5 gives 5 / 4 *
        // 2 = 2 and 5 % 4 = 1, so the sixth password has its label in column 2 and its field in
        // column 3 of the second row.
        const int column = (level / 4) * 2;
        pPasswordGrid->addWidget(new QLabel(QStringLiteral("%1级密码").arg(level + 1), pPasswordGroup), level % 4,
                                 column);
        pPasswordGrid->addWidget(pEdit, level % 4, column + 1);
    }

    auto* pColumns = new QGridLayout;
    // The panel group spans both rows, beside the control and password groups.
    pColumns->addWidget(pPanelGroup, 0, 0, 2, 1);
    pColumns->addWidget(pControlGroup, 0, 1);
    pColumns->addWidget(pPasswordGroup, 1, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pColumns);
    pLayout->addWidget(OkCancelButtons(this));

    // The bare captions must be kept before LoadSettings runs, since that ends in RefreshCaptions,
    // which appends register addresses to the button texts.
    m_AutoChangeCaption = m_pAutoChange->text();
    m_ReportCaption = m_pReport->text();

    // clicked and activated come from the user only, not from setChecked or setCurrentIndex.
    // Loading therefore does not run UpdateEnabling once per control, and LoadSettings has to call
    // it itself at the end.
    for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{
             m_pSaverShowScreen, m_pSaverBacklight, m_pPasswordOnResume, m_pAutoChange, m_pReport})
        connect(pButton, &QAbstractButton::clicked, this, &CGlobalSetDlg::UpdateEnabling);
    connect(m_pPasswordLevel, &QComboBox::activated, this, &CGlobalSetDlg::UpdateEnabling);
    connect(m_pCommonCheck, &QAbstractButton::clicked, this, &CGlobalSetDlg::UpdateEnabling);
    connect(m_pAddressPage, &CAddressDlg::addressChanged, this, &CGlobalSetDlg::RefreshCaptions);

    // The combos need their screen numbers before LoadSettings can select the stored ones.
    for (QComboBox* pCombo : {m_pInitialScreen, m_pPasswordScreen, m_pCommonScreen, m_pSaverScreen})
        FillScreenNumberCombo(pCombo, &m_Project);
    LoadSettings();
}

// Fills the controls and the two edited copies, m_LevelPasswords and m_ControlAddr, from the
// project. Calling it again overwrites whatever has been entered.
void CGlobalSetDlg::LoadSettings()
{
    const CGlobalSetting& setting = m_Project.GetGlobalSetting();
    const quint32 flags = setting.GetFlags();
    const quint32 control = setting.GetControlFlags();

    (flags & CGlobalSetting::FlagSaverBacklightOnly ? m_pSaverBacklight : m_pSaverShowScreen)->setChecked(true);
    m_pPasswordOnResume->setChecked(flags & CGlobalSetting::FlagPasswordOnResume);
    m_pBuzzerMute->setChecked(flags & CGlobalSetting::FlagKeyBeepOff);
    m_pSwapWords->setChecked(flags & CGlobalSetting::FlagSwapDoubleWords);
    SelectComboIndex(m_pFocusDisplay,
                     int((flags & CGlobalSetting::FlagFocusDisplayMask) >> CGlobalSetting::FlagFocusDisplayShift));

    // Exactly the stored number: screen 1 gone must not show screen 10.
    SelectScreenNumber(m_pInitialScreen, setting.GetInitialScreen());
    SelectScreenNumber(m_pPasswordScreen, setting.GetPasswordScreen());
    SelectScreenNumber(m_pCommonScreen, setting.GetCommonScreen());
    SelectScreenNumber(m_pSaverScreen, setting.GetSaverScreen());

    // The default is set first and stays unless a row matches: 10 minutes selects index 5, while 7
    // matches nothing and leaves index 3.
    m_pSaverTime->setCurrentIndex(kDefaultSaverIndex);
    for (int i = 0; i < int(std::size(kSaverTimes)); ++i)
        if (kSaverTimes[i].m_Minutes == setting.GetSaverMinutes())
            m_pSaverTime->setCurrentIndex(i);

    SelectComboIndex(m_pPasswordLevel, setting.GetPasswordLevel());
    m_LevelPasswords = setting.GetLevelPasswords();
    for (int level = 0; level < kLevelCount; ++level)
        m_Passwords[level]->setText(QString::number(m_LevelPasswords[level]));

    m_pAutoChange->setChecked(control & CGlobalSetting::ControlSwitchScreen);
    m_pReport->setChecked(control & CGlobalSetting::ControlReportScreen);
    // The tick is read from the control flags, although SaveSettings writes the common screen bit
    // to the general flags as well.
    m_pCommonCheck->setChecked(control & CGlobalSetting::ControlCommonScreen);

    // The page is handed a pointer to the member, so the stored address is copied in first and
    // edits never touch the project before OK.
    m_ControlAddr.CopyFrom(setting.GetControlAddr());
    m_pAddressPage->SetElement(&m_ControlAddr);
    UpdateEnabling();
}

// Derives the enabled state of the dependent controls from the ticks alone, so it can be called at
// any time after the controls exist.
void CGlobalSetDlg::UpdateEnabling()
{
    m_pSaverScreen->setEnabled(m_pSaverShowScreen->isChecked());
    m_pPasswordLevel->setEnabled(m_pPasswordOnResume->isChecked());
    const bool bControl = m_pAutoChange->isChecked() || m_pReport->isChecked();
    // The blanket enabling goes first, so that any state RefreshControls sets on the page
    // afterwards is kept. The address is needed as soon as either of the two PLC functions is
    // ticked.
    EnableChildWindows(m_pAddressPage, bControl);
    if (bControl)
        m_pAddressPage->RefreshControls();  // ends in addressChanged, which refreshes the captions
    else
        RefreshCaptions();
    m_pCommonScreen->setEnabled(m_pCommonCheck->isChecked());
}

// Rebuilds both texts from the bare captions each time; appending to the current text would pile
// up addresses with every call.
void CGlobalSetDlg::RefreshCaptions()
{
    // With both ticked the report goes to the register after the control
    // register, as the compiled control table has it.
    int address = m_ControlAddr.GetAddress();
    const QString& type = m_ControlAddr.GetRegName();
    QString autoCaption = m_AutoChangeCaption;
    if (m_pAutoChange->isChecked()) {
        autoCaption += type + QString::number(address);
        // With register type D, address 100 and a step of 1, both ticks show D100 for the screen
        // change and D101 for the report. With the report alone ticked the step is skipped and the
        // report shows D100.
        address += m_ControlAddr.GetAddressStep();
    }
    QString reportCaption = m_ReportCaption;
    if (m_pReport->isChecked())
        reportCaption += type + QString::number(address);
    m_pAutoChange->setText(autoCaption);
    m_pReport->setText(reportCaption);
}

// Works in two passes: all fields must first be numbers, then all must be in range. A field that
// is not a number is thus reported before one that is too large, even if it comes later.
bool CGlobalSetDlg::ReadPasswords()
{
    std::array<quint32, kLevelCount> passwords{};
    for (int level = 0; level < kLevelCount; ++level) {
        CRegisterEdit* pEdit = m_Passwords[level];
        const QString text = pEdit->text().trimmed();
        // Only the digits 0 to 9 pass, so an empty field, a sign, a decimal point or digits of
        // another script are refused.
        const bool bDigits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar a_Char) {
            return a_Char >= u'0' && a_Char <= u'9';
        });
        if (!bDigits) {
            MessageBoxRes(kIdsEnterInteger, 0, EPromptButtons::Ok, EPromptIcon::Warning);
            pEdit->setFocus();
            pEdit->selectAll();
            return false;
        }
        // A number too long for an int reads as the largest one, and so is out of range.
        bool bOk = false;
        const qlonglong value = text.toLongLong(&bOk);
        // INT_MAX is 2147483647, above kMaxPassword, so a clamped value is sure to fail the range
        // check. Both 3000000000, which parses, and a text of thirty nines, which does not, end up
        // there; the cast to quint32 can then no longer wrap to a small, valid number.
        passwords[level] = bOk && value <= INT_MAX ? quint32(value) : quint32(INT_MAX);
    }
    for (quint32 password : passwords) {
        if (password > kMaxPassword) {
            MessageBoxRes(kIdsPasswordOutOfRange);
            return false;
        }
    }
    // Assigned only after every field has passed, so a refusal leaves the earlier passwords whole.
    m_LevelPasswords = passwords;
    return true;
}

void CGlobalSetDlg::SaveSettings()
{
    CGlobalSetting& setting = m_Project.GetGlobalSetting();
    const bool bCommon = m_pCommonCheck->isChecked();
    // A combo without a selection has index -1, which as a quint32 would set every bit from the
    // focus shift upwards.
    const int focus = qMax(m_pFocusDisplay->currentIndex(), 0);
    // All other bits are dropped here and built again from the controls. A new flag that is set
    // elsewhere must be added to this mask, or OK in this dialog clears it.
    quint32 flags = setting.GetFlags() & CGlobalSetting::FlagStatusTextLanguage;  // the languages dialog's bit
    flags |= Bit(m_pSaverBacklight->isChecked(), CGlobalSetting::FlagSaverBacklightOnly);
    flags |= Bit(m_pPasswordOnResume->isChecked(), CGlobalSetting::FlagPasswordOnResume);
    flags |= Bit(m_pBuzzerMute->isChecked(), CGlobalSetting::FlagKeyBeepOff);
    flags |= Bit(m_pSwapWords->isChecked(), CGlobalSetting::FlagSwapDoubleWords);
    // The common screen tick goes into both the general flags and the control flags below, and the
    // two must agree.
    flags |= Bit(bCommon, CGlobalSetting::FlagCommonScreen);
    flags |= quint32(focus) << CGlobalSetting::FlagFocusDisplayShift;
    setting.SetFlags(flags);

    setting.SetInitialScreen(SelectedScreen(m_pInitialScreen));
    setting.SetPasswordScreen(SelectedScreen(m_pPasswordScreen));
    setting.SetSaverScreen(SelectedScreen(m_pSaverScreen));
    setting.SetCommonScreen(SelectedScreen(m_pCommonScreen));
    const int saverIndex = m_pSaverTime->currentIndex();
    // Without a valid choice the stored minutes are left alone.
    if (saverIndex >= 0 && saverIndex < int(std::size(kSaverTimes)))
        setting.SetSaverMinutes(kSaverTimes[saverIndex].m_Minutes);
    setting.SetPasswordLevel(quint8(qMax(m_pPasswordLevel->currentIndex(), 0)));
    for (int level = 0; level < kLevelCount; ++level)
        setting.SetLevelPassword(level, m_LevelPasswords[level]);

    // The control flags are replaced as a whole, so only these three bits can be set after OK.
    setting.SetControlFlags(Bit(m_pAutoChange->isChecked(), CGlobalSetting::ControlSwitchScreen) |
                            Bit(m_pReport->isChecked(), CGlobalSetting::ControlReportScreen) |
                            Bit(bCommon, CGlobalSetting::ControlCommonScreen));
    setting.SetControlAddr(m_ControlAddr);
}

void CGlobalSetDlg::accept()
{
    // A refused password returns before anything is written, and the dialog stays open for
    // correction.
    if (!ReadPasswords())
        return;
    SaveSettings();
    SetActiveDocModified(true);
    QDialog::accept();
}

void CGlobalSetDlg::reject()
{
    // No changes are tracked here, so the question comes even when nothing was edited.
    if (ConfirmDiscardChanges())
        QDialog::reject();
}
