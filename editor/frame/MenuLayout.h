#pragma once
// Where the commands stand: the menu bar with its popups and the two
// toolbars, as lists of command ids (0 is a separator). The menus and bars are
// built from the shared actions of CCommandActions.
#include <QString>

#include <span>

class CCommandActions;
class QMenu;
class QToolBar;
class QWidget;

inline constexpr int kSeparator = 0;

struct CMenuDefinition {
    const char* m_pTitle;
    // Command ids and separators; a nested popup stands where its id is
    // kSubmenu, taken in order from m_Submenus.
    std::span<const int> m_Items;
    std::span<const CMenuDefinition> m_Submenus;
};

inline constexpr int kSubmenu = -1;

// 文件(&F) ... 帮助(&H)
std::span<const CMenuDefinition> MainMenus();
std::span<const int> MainToolBarIds();
std::span<const int> LayoutToolBarIds();

QMenu* BuildMenu(const CMenuDefinition& a_Menu, const CCommandActions& a_Commands, QWidget* a_pParent);
QToolBar* BuildToolBar(std::span<const int> a_Ids, const CCommandActions& a_Commands, QWidget* a_pParent);
