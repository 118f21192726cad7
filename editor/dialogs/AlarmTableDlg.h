#pragma once
// The alarm list ("报警列表"): a modeless window of the main frame that lists
// the project's alarms and holds the settings of the alarm texts (font size,
// language and face), the alarm screen, the automatic pop-up and the history.
// While it is shown it edits a working copy of the project's alarm table;
// OK writes the copy back, Cancel (Escape, the close box) drops it after
// asking when something changed. It is shown and hidden, never closed.
//
//     pAlarms->ShowTable(pProject);         // the alarm settings command
#include "editor/dialogs/ItemListDlg.h"
#include "model/alarm/AlarmTable.h"

class CRH450Project;
class QAction;
class QCheckBox;
class QComboBox;
class QMenu;

class CAlarmTableDlg : public CItemListDlg {
    Q_OBJECT
public:
    explicit CAlarmTableDlg(QWidget* a_pParent = nullptr);

    // Takes a working copy of the project's alarm table and shows it; a
    // dialog already shown keeps its copy and is only raised.
    void ShowTable(CRH450Project* a_pProject);
    // The project went away: the working copy is dropped unasked.
    void DiscardAndHide();

    // OK.
    void accept() override;
    // Escape and the close box.
    void reject() override;

    // While the font size is 8 (its font has Latin letters only) the item
    // dialog takes no other characters.
    bool IsEnglishOnly() const { return m_bEnglishOnly; }
    const CAlarmTable& WorkingCopy() const { return m_Working; }

    // The menu a right click on a row opens (the frame's modify and delete
    // commands); it is shown without waiting for a choice.
    void AddContextMenuAction(QAction* a_pAction);
    QMenu* ContextMenu() const { return m_pContextMenu; }
    void ShowContextMenu(const QPoint& a_ListPos);

    QComboBox* SizeCombo() const { return m_pSize; }
    QComboBox* LanguageCombo() const { return m_pLanguage; }
    QPushButton* LanguageButton() const { return m_pLanguageButton; }
    QComboBox* FontCombo() const { return m_pFont; }
    QComboBox* ScreenCombo() const { return m_pScreen; }
    QCheckBox* PopupCheck() const { return m_pPopup; }
    QCheckBox* HistoryCheck() const { return m_pHistory; }

protected:
    int ItemCount() const override;
    QStringList RowTexts(int a_Row) const override;
    EAddResult AddNewItem() override;
    bool EditItem(int a_Row) override;
    void RemoveItem(int a_Row) override;

private:
    void OnSizeChanged(int a_Index);
    void OnLanguageChanged(int a_Index);
    void OnLanguageButton();
    void SetSizeIndex(int a_Index);
    void HideTable();

    CRH450Project* m_pProject = nullptr;
    CAlarmTable m_Working;
    int m_LastSize = 0;
    bool m_bEnglishOnly = false;

    QComboBox* m_pSize;
    QComboBox* m_pLanguage;
    QPushButton* m_pLanguageButton;
    QComboBox* m_pFont;
    QComboBox* m_pScreen;
    QCheckBox* m_pPopup;
    QCheckBox* m_pHistory;
    QMenu* m_pContextMenu;
};
