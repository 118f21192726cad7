#pragma once
// The project tree beside the canvas: communication with one item per
// serial port of the panel model, global settings, alarms, languages, and
// the screens with their elements in drawing order. A rebuild keeps which
// roots and screens were expanded. A screen's element items are made when
// the screen is first expanded or shown (ShowScreenElements), so a large
// project opens with one item per screen.
//
//     tree.Rebuild(pProject, bResetExpansion);
//     if (CGraphElement *pElement = tree.Index().FindElementByItem(item)) ...
#include <QHash>
#include <QTreeWidget>

#include <array>

class CGraphElement;
class CHMIFrame;
class CRH450Project;

// The screen and element items of the tree, found by hash; a screen's
// number finds the first screen entry that carries it.
class CTreeItemIndex {
public:
    void Clear();
    void AddScreen(int a_Number, QTreeWidgetItem* a_pItem, const CHMIFrame* a_pScreen);
    // The element's item under the item of its screen.
    void AddElement(QTreeWidgetItem* a_pItem, CGraphElement* a_pElement);
    void RemoveElement(const CGraphElement* a_pElement);
    CGraphElement* FindElementByItem(const QTreeWidgetItem* a_pItem) const;
    QTreeWidgetItem* FindItemByElement(const CGraphElement* a_pElement) const;
    // 0 when the item is no screen's.
    int FindScreenByItem(const QTreeWidgetItem* a_pItem) const;
    QTreeWidgetItem* FindItemByScreen(int a_Number) const;
    // Null when the item is no screen's.
    const CHMIFrame* FindScreenObjectByItem(const QTreeWidgetItem* a_pItem) const;
    QTreeWidgetItem* FindItemByScreenObject(const CHMIFrame* a_pScreen) const;

private:
    struct CScreenEntry {
        int m_Number;
        const CHMIFrame* m_pScreen;
    };
    QHash<const QTreeWidgetItem*, CScreenEntry> m_ScreenOfItem;
    QHash<int, QTreeWidgetItem*> m_ItemOfNumber;
    QHash<const CHMIFrame*, QTreeWidgetItem*> m_ItemOfScreen;
    QHash<const QTreeWidgetItem*, CGraphElement*> m_ElementOfItem;
    QHash<const CGraphElement*, QTreeWidgetItem*> m_ItemOfElement;
};

class CScreenTree : public QTreeWidget {
    Q_OBJECT
public:
    enum class EKind { None, CommRoot, Port, Global, Alarm, Language, ScreenRoot, NewScreen, Screen, Element };

    explicit CScreenTree(QWidget* a_pParent = nullptr);

    // The tree of the project (null: empty). With a_bResetExpansion (a
    // project was opened, created or dropped) the roots are expanded and
    // every screen is collapsed; otherwise the expansion is kept.
    void Rebuild(const CRH450Project* a_pProject, bool a_bResetExpansion);
    void ClearTree();

    const CTreeItemIndex& Index() const { return m_Index; }
    CTreeItemIndex& Index() { return m_Index; }
    EKind KindOf(const QTreeWidgetItem* a_pItem) const;
    QTreeWidgetItem* CommRoot() const { return m_pCommRoot; }
    QTreeWidgetItem* ScreenRoot() const { return m_pScreenRoot; }
    QTreeWidgetItem* NewScreenItem() const { return m_pNewScreenItem; }
    // Removes the element's item (and its index entry).
    void RemoveElementItem(const CGraphElement* a_pElement);
    // Makes the items of the screen's elements unless they are there (null: nothing).
    void ShowScreenElements(const CHMIFrame* a_pScreen);

    // The texts of the items.
    static QString PortText(int a_PortId, bool a_bInUse, const QString& a_ProtocolName);
    static QString ScreenText(int a_Number, const QString& a_Description);
    static QString ElementText(const CGraphElement& a_Element);

signals:
    // A key went down on the item with the caret (before the tree moves it).
    void ItemKeyPressed(QTreeWidgetItem* a_pItem, int a_Key);

protected:
    void keyPressEvent(QKeyEvent* a_pEvent) override;

private:
    // An item of no parent yet.
    static QTreeWidgetItem* NewItem(const QString& a_Text, int a_Icon, EKind a_Kind);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* a_pParent, const QString& a_Text, int a_Icon, EKind a_Kind);
    void FillScreenItem(QTreeWidgetItem* a_pScreenItem);
    void RememberExpansion();

    struct CExpandedScreen {
        int m_Number = -1;
        bool m_bExpanded = false;
    };
    static constexpr int kRememberedScreens = 100;

    CTreeItemIndex m_Index;
    QTreeWidgetItem* m_pCommRoot = nullptr;
    QTreeWidgetItem* m_pGlobalItem = nullptr;
    QTreeWidgetItem* m_pAlarmItem = nullptr;
    QTreeWidgetItem* m_pLanguageItem = nullptr;
    QTreeWidgetItem* m_pScreenRoot = nullptr;
    QTreeWidgetItem* m_pNewScreenItem = nullptr;
    bool m_bCommRootExpanded = true;
    bool m_bScreenRootExpanded = true;
    std::array<CExpandedScreen, kRememberedScreens> m_ExpandedScreens{};
};
