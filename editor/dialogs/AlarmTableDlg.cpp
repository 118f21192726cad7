#include "editor/dialogs/AlarmTableDlg.h"

#include "editor/controls/ComboFillers.h"
#include "editor/controls/ControlHelpers.h"
#include "editor/dialogs/AddressText.h"
#include "editor/dialogs/AlarmItemDlg.h"
#include "editor/document/EditorHelpers.h"
#include "editor/document/RH450Doc.h"
#include "editor/prompt/PromptService.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/frame/HMIFrame.h"
#include "model/notify/Notify.h"
#include "model/project/RH450Project.h"
#include "model/util/TextUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIdsStripNonEnglish = 263;
// Index of the "8" entry in the size box, not a pixel size; m_FontSize stores such an index as
// well.
constexpr int kEnglishOnlySize = 0;

bool HasNonAsciiMessage(const std::vector<CAlarmItem>& a_Items)
{
    return std::any_of(a_Items.begin(), a_Items.end(),
                       [](const CAlarmItem& a_Item) { return CountNonAsciiChars(a_Item.m_Message) > 0; });
}

}  // namespace

CAlarmTableDlg::CAlarmTableDlg(QWidget* a_pParent)
    : CItemListDlg(a_pParent, {{61256, 50}, {61257, 50}, {61258, 80}, {61259, 400}}), m_pContextMenu(new QMenu(this))
{
    setWindowTitle(QStringLiteral("报警列表"));
    setModal(false);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(ListArea(), 1);

    auto* pGroup = new QGroupBox(QStringLiteral("设置"), this);
    auto* pGrid = new QGridLayout(pGroup);
    pGrid->addWidget(new QLabel(QStringLiteral("字体大小:"), pGroup), 0, 0);
    m_pSize = new QComboBox(pGroup);
    m_pSize->addItems({QStringLiteral("8(仅限英文)"), QStringLiteral("12"), QStringLiteral("16"), QStringLiteral("24"),
                       QStringLiteral("32")});
    pGrid->addWidget(m_pSize, 0, 1);
    pGrid->addWidget(new QLabel(QStringLiteral("语言:"), pGroup), 0, 2);
    m_pLanguage = new QComboBox(pGroup);
    m_pLanguage->setMinimumContentsLength(12);
    pGrid->addWidget(m_pLanguage, 0, 3);
    m_pLanguageButton = new QPushButton(QStringLiteral(".."), pGroup);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise open the language
    // settings.
    m_pLanguageButton->setAutoDefault(false);
    m_pLanguageButton->setMaximumWidth(30);
    pGrid->addWidget(m_pLanguageButton, 0, 4);
    pGrid->addWidget(new QLabel(QStringLiteral("字体:"), pGroup), 0, 5);
    m_pFont = new QComboBox(pGroup);
    m_pFont->setMinimumContentsLength(12);
    pGrid->addWidget(m_pFont, 0, 6);
    pGrid->addWidget(new QLabel(QStringLiteral("ALM画面:"), pGroup), 1, 0);
    m_pScreen = new QComboBox(pGroup);
    pGrid->addWidget(m_pScreen, 1, 1);
    m_pPopup = new QCheckBox(QStringLiteral("自动弹出报警窗口"), pGroup);
    pGrid->addWidget(m_pPopup, 1, 2, 1, 3);
    m_pHistory = new QCheckBox(QStringLiteral("历史报警"), pGroup);
    m_pHistory->hide();  // the panel always keeps a history
    pGrid->addWidget(m_pHistory, 1, 5, 1, 2);
    pGrid->setColumnStretch(7, 1);
    pLayout->addWidget(pGroup);
    resize(720, 420);

    List()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List(), &QTableWidget::customContextMenuRequested, this, &CAlarmTableDlg::ShowContextMenu);
    connect(m_pSize, &QComboBox::activated, this, &CAlarmTableDlg::OnSizeChanged);
    connect(m_pLanguage, &QComboBox::activated, this, &CAlarmTableDlg::OnLanguageChanged);
    connect(m_pLanguageButton, &QPushButton::clicked, this, &CAlarmTableDlg::OnLanguageButton);
    connect(m_pFont, &QComboBox::activated, this, [this] { m_Working.m_FontFace = m_pFont->currentText(); });
    connect(m_pScreen, &QComboBox::activated, this,
            [this] { m_Working.m_AlarmScreen = GetComboText(m_pScreen).toInt(); });
    connect(m_pPopup, &QCheckBox::clicked, this, [this](bool a_bChecked) { m_Working.m_Popup = a_bChecked; });
    connect(m_pHistory, &QCheckBox::clicked, this, [this](bool a_bChecked) { m_Working.m_History = a_bChecked; });
}

// A dialog already on screen is only raised: its unsaved changes stay and a_pProject is not read.
// Otherwise the working copy is taken first, since the boxes and the list are loaded from it.
void CAlarmTableDlg::ShowTable(CRH450Project* a_pProject)
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (a_pProject == nullptr)
        return;
    m_pProject = a_pProject;
    m_Working = a_pProject->GetAlarmTable();

    SelectComboIndex(m_pSize, m_Working.m_FontSize);
    m_LastSize = m_pSize->currentIndex();
    FillLanguageCombo(m_pLanguage, m_Working.m_Language);
    FillFontCombo(m_pFont, m_Working.m_Language, m_Working.m_FontFace);

    FillScreenNumberCombo(m_pScreen);
    if (m_pScreen->count() == 0)
        m_pScreen->addItem(QStringLiteral("0"), 0);
    SelectScreenNumber(m_pScreen, m_Working.m_AlarmScreen);

    m_pPopup->setChecked(m_Working.m_Popup);
    m_pHistory->setChecked(m_Working.m_History);
    SetSizeIndex(m_Working.m_FontSize);
    RefillList();
    show();
    raise();
    activateWindow();
}

// Sets the state that follows from a size index without storing the size; ShowTable calls it on
// loading, OnSizeChanged after a choice or its withdrawal.
void CAlarmTableDlg::SetSizeIndex(int a_Index)
{
    const bool bEnglishOnly = a_Index == kEnglishOnlySize;
    m_pLanguage->setEnabled(!bEnglishOnly);
    m_pFont->setEnabled(!bEnglishOnly);
    m_bEnglishOnly = bEnglishOnly;
}

// Common end of accept, reject and DiscardAndHide. Rows and items go together, because RowTexts
// indexes m_Items by row, and with m_pProject cleared a later accept stores nothing.
void CAlarmTableDlg::HideTable()
{
    List()->setRowCount(0);
    m_Working.m_Items.clear();
    m_pProject = nullptr;
    hide();
}

// Unlike reject, this drops unsaved changes without asking.
void CAlarmTableDlg::DiscardAndHide()
{
    if (isVisible())
        HideTable();
}

int CAlarmTableDlg::ItemCount() const
{
    return int(m_Working.m_Items.size());
}

QStringList CAlarmTableDlg::RowTexts(int a_Row) const
{
    const CAlarmItem& item = m_Working.m_Items[size_t(a_Row)];
    return {QString::number(a_Row), PortColumnText(item.m_Addr), RegisterColumnText(item.m_Addr), item.m_Message};
}

CItemListDlg::EAddResult CAlarmTableDlg::AddNewItem()
{
    CAlarmItemDlg dialog(this);
    dialog.SetEnglishOnly(m_bEnglishOnly);
    if (!RunDialog(dialog))
        return EAddResult::Cancelled;
    CAlarmItem item;
    dialog.StoreItem(item);
    return m_Working.AddItem(item) ? EAddResult::Added : EAddResult::Duplicate;
}

bool CAlarmTableDlg::EditItem(int a_Row)
{
    CAlarmItemDlg dialog(this);
    dialog.SetEnglishOnly(m_bEnglishOnly);
    // This reference points into the vector and is used again after the dialog closes, so m_Items
    // must not grow or shrink while the dialog runs.
    CAlarmItem& item = m_Working.m_Items[size_t(a_Row)];
    dialog.LoadItem(item);
    if (!RunDialog(dialog))
        return false;
    // An edit may make the alarm equal to another: the two collapse on OK.
    dialog.StoreItem(item);
    return true;
}

void CAlarmTableDlg::RemoveItem(int a_Row)
{
    // a_Row must be an existing row. The items behind it move up: with row 1 gone, the former row
    // 2 is row 1, so row numbers held from before are stale.
    m_Working.m_Items.erase(m_Working.m_Items.begin() + a_Row);
}

void CAlarmTableDlg::OnSizeChanged(int a_Index)
{
    m_pLanguage->setEnabled(true);
    m_pFont->setEnabled(true);
    // The question comes only on a change to the English size from another one, and only when some
    // message holds non-ASCII characters. On any answer but Yes the box returns to m_LastSize;
    // setCurrentIndex emits no activated, so this handler does not run again.
    if (a_Index == kEnglishOnlySize && a_Index != m_LastSize && HasNonAsciiMessage(m_Working.m_Items)) {
        if (MessageBoxRes(kIdsStripNonEnglish, 0, EPromptButtons::YesNo, EPromptIcon::Question) != EPromptAnswer::Yes) {
            m_pSize->setCurrentIndex(m_LastSize);
            SetSizeIndex(m_LastSize);
            return;
        }
        for (CAlarmItem& item : m_Working.m_Items)
            if (CountNonAsciiChars(item.m_Message) > 0)
                item.m_Message = KeepPrintableAscii(item.m_Message);
        // The texts are now cut in the working copy: going back to a larger size does not restore
        // them, but leaving without OK keeps the project's own.
        SetChanged(true);
    }
    m_LastSize = a_Index;
    m_Working.m_FontSize = a_Index;
    SetSizeIndex(a_Index);
    if (IsChanged())
        RefillList();
}

void CAlarmTableDlg::OnLanguageChanged(int a_Index)
{
    m_Working.m_Language = a_Index;
    // Refilling the font box by code emits no activated, so the selected face has to be read back
    // here or m_FontFace would keep the one chosen for the former language.
    FillFontComboForLanguage(m_pFont, a_Index);
    m_Working.m_FontFace = m_pFont->currentText();
}

void CAlarmTableDlg::OnLanguageButton()
{
    SendLanguageSettingsCommand();
    FillLanguageCombo(m_pLanguage, m_Working.m_Language);
}

void CAlarmTableDlg::accept()
{
    if (m_pProject == nullptr) {
        HideTable();
        return;
    }
    CAlarmTable& table = m_pProject->GetAlarmTable();
    // Items go back through AddItem rather than by assigning the vector, so alarms that an edit
    // made equal collapse: three with two alike leave two.
    table.m_Items.clear();
    for (const CAlarmItem& item : m_Working.m_Items)
        table.AddItem(item);
    table.m_FontSize = m_Working.m_FontSize;
    table.m_Language = m_Working.m_Language;
    table.m_FontFace = m_Working.m_FontFace;
    table.m_AlarmScreen = m_Working.m_AlarmScreen;
    table.m_Popup = m_Working.m_Popup;
    table.m_History = m_Working.m_History;
    SetActiveDocModified(true);
    // HideTable empties the items of m_Working and clears m_pProject, so it has to follow the
    // copying above; the redraw below works from the active document.
    HideTable();
    // The alarm displays of the screen shown draw in the table's font.
    if (CRH450Doc* pDoc = GetActiveEditorDoc())
        if (CHMIFrame* pScreen = pDoc->GetCurrentScreen())
            for (const auto& pPart : pScreen->GetPartList())
                if (pPart->GetType() == kTypeEventList)
                    NotifyElementChanged(pPart.get());
}

void CAlarmTableDlg::reject()
{
    if (ConfirmDiscard())
        HideTable();
}

void CAlarmTableDlg::AddContextMenuAction(QAction* a_pAction)
{
    m_pContextMenu->addAction(a_pAction);
}

void CAlarmTableDlg::ShowContextMenu(const QPoint& a_ListPos)
{
    const int row = List()->rowAt(a_ListPos.y());
    if (row < 0)
        return;
    // Selected before the menu opens, so that its actions meet the clicked row as the selected
    // one. Below the last row rowAt gives -1 and no menu appears.
    SelectRow(row);
    if (!m_pContextMenu->isEmpty())
        m_pContextMenu->popup(List()->viewport()->mapToGlobal(a_ListPos));
}
