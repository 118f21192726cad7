#include "editor/frame/MenuLayout.h"

#include "editor/commands/CommandActions.h"
#include "editor/commands/CommandIds.h"

#include <QMenu>
#include <QToolBar>

namespace {

// The recent files are addressed as kCmdRecentFile1 plus 0 to 3, so those four ids must stay
// consecutive.
const int kFileItems[] = {kCmdNewProject,      kCmdOpenProject,     kCmdCloseProject, kCmdSaveProject,
                          kCmdSaveProjectAs,   kSeparator,          kCmdRecentFile1,  kCmdRecentFile1 + 1,
                          kCmdRecentFile1 + 2, kCmdRecentFile1 + 3, kSeparator,       kCmdExit};

const int kOrderItems[] = {kCmdBringToFront, kCmdSendToBack};
const int kAlignItems[] = {kCmdAlignLeft, kCmdAlignCentreH, kCmdAlignRight,
                           kCmdAlignTop,  kCmdAlignCentreV, kCmdAlignBottom};
const int kSpacingItems[] = {kCmdSpaceEvenlyH, kCmdSpaceEvenlyV};
const int kCentreItems[] = {kCmdCentreH, kCmdCentreV, kCmdCentreBoth};
const int kNudgeItems[] = {kCmdNudgeLeft, kCmdNudgeRight, kCmdNudgeUp, kCmdNudgeDown};

// The popups are matched to the kSubmenu markers in kEditItems by position alone, so reordering
// entries here reorders the menu.
const CMenuDefinition kEditSubmenus[] = {
    {"层次", kOrderItems, {}},      {"对齐", kAlignItems, {}}, {"间隔", kSpacingItems, {}},
    {"屏幕居中", kCentreItems, {}}, {"微调", kNudgeItems, {}},
};
// One marker is needed for each entry of kEditSubmenus, five at present; an entry without a marker
// would not appear in the menu.
const int kEditItems[] = {kCmdCut,    kCmdCopy, kCmdPaste, kCmdDelete, kSeparator, kCmdSelectAll, kCmdSelectNone,
                          kSeparator, kSubmenu, kSubmenu,  kSubmenu,   kSubmenu,   kSubmenu};

const int kScreenItems[] = {kCmdNewScreen, kCmdCopyScreen, kCmdDeleteScreen};

const int kPartItems[] = {kCmdPlaceLamp,     kCmdPlaceFunctionKey, kCmdPlaceStaticText, kCmdPlaceDynamicText,
                          kCmdPlaceRegister, kCmdPlaceBar,         kCmdPlaceTrend,      kCmdPlacePicture,
                          kCmdPlaceAscii,    kCmdPlaceEventList};

const int kSettingsItems[] = {kCmdElementLabels, kSeparator,           kCmdGlobalSettings,
                              kCmdAlarmSettings, kCmdLanguageSettings, kCmdDataTransferSettings,
                              kSeparator,        kCmdCommSettings,     kCmdSwapSerialPorts};

const int kToolItems[] = {kCmdSimulate, kCmdDownload};

const int kHelpItems[] = {kCmdUserManual, kSeparator, kCmdAbout};

// The letter after & is the Alt key of the menu and must differ from title to title.
const CMenuDefinition kMainMenus[] = {
    {"文件(&F)", kFileItems, {}}, {"编辑(&E)", kEditItems, kEditSubmenus}, {"画面(&W)", kScreenItems, {}},
    {"元件(&P)", kPartItems, {}}, {"设置(&O)", kSettingsItems, {}},        {"工具(&T)", kToolItems, {}},
    {"帮助(&H)", kHelpItems, {}},
};

const int kMainToolBar[] = {
    kCmdNewProject,
    kCmdOpenProject,
    kCmdSaveProject,
    kSeparator,
    kCmdCut,
    kCmdCopy,
    kCmdPaste,
    kCmdDelete,
    kSeparator,
    kCmdPlaceLamp,
    kCmdPlaceFunctionKey,
    kCmdPlaceStaticText,
    kCmdPlaceDynamicText,
    kCmdPlaceRegister,
    kCmdPlaceBar,
    kCmdPlaceTrend,
    kCmdPlacePicture,
    kCmdPlaceAscii,
    kCmdPlaceEventList,
    kSeparator,
    kCmdNewScreen,
    kCmdCopyScreen,
    kCmdDeleteScreen,
    kSeparator,
    kCmdElementLabels,
    kSeparator,
    kCmdGlobalSettings,
    kCmdAlarmSettings,
    kCmdLanguageSettings,
    kCmdDataTransferSettings,
    kSeparator,
    kCmdCommSettings,
    kCmdSwapSerialPorts,
    kSeparator,
    kCmdSimulate,
    kCmdDownload,
};

const int kLayoutToolBar[] = {
    kCmdNudgeLeft, kCmdNudgeRight,   kCmdNudgeUp,      kCmdNudgeDown,  kSeparator,   kCmdBringToFront, kCmdSendToBack,
    kSeparator,    kCmdAlignLeft,    kCmdAlignCentreH, kCmdAlignRight, kCmdAlignTop, kCmdAlignCentreV, kCmdAlignBottom,
    kSeparator,    kCmdSpaceEvenlyH, kCmdSpaceEvenlyV, kSeparator,     kCmdCentreH,  kCmdCentreV,      kCmdCentreBoth,
};

}  // namespace

std::span<const CMenuDefinition> MainMenus()
{
    return kMainMenus;
}

std::span<const int> MainToolBarIds()
{
    return kMainToolBar;
}

std::span<const int> LayoutToolBarIds()
{
    return kLayoutToolBar;
}

// Calls itself for nested popups. Each popup gets the enclosing menu as its parent, because
// addMenu does not take ownership, and is deleted with it. The actions stay with their owner when
// the menu goes.
QMenu* BuildMenu(const CMenuDefinition& a_Menu, const CCommandActions& a_Commands, QWidget* a_pParent)
{
    auto* pMenu = new QMenu(QString::fromUtf8(a_Menu.m_pTitle), a_pParent);
    // Moves on by one at each kSubmenu, so in the edit menu the first marker takes 层次 and the
    // fifth 微调.
    auto submenu = a_Menu.m_Submenus.begin();
    for (int id : a_Menu.m_Items) {
        // The separator and popup markers are no command ids and are tested before the lookup. An
        // id for which Action returns null is left out without a gap.
        if (id == kSeparator)
            pMenu->addSeparator();
        else if (id == kSubmenu && submenu != a_Menu.m_Submenus.end())
            pMenu->addMenu(BuildMenu(*submenu++, a_Commands, pMenu));
        else if (QAction* pAction = a_Commands.Action(id))
            pMenu->addAction(pAction);
    }
    return pMenu;
}

// Works like BuildMenu but has no case for popups, so a toolbar list should hold only command ids
// and separators.
QToolBar* BuildToolBar(std::span<const int> a_Ids, const CCommandActions& a_Commands, QWidget* a_pParent)
{
    auto* pBar = new QToolBar(a_pParent);
    for (int id : a_Ids) {
        if (id == kSeparator)
            pBar->addSeparator();
        else if (QAction* pAction = a_Commands.Action(id))
            pBar->addAction(pAction);
    }
    return pBar;
}
