#pragma once
// The routines the editor's panels and dialogs share for showing controls,
// reading their texts and working with combo boxes.
//
//     SelectComboItemData(pCombo, pElement->GetKeyId());
//     const int digits = GetWindowInt(pDigitsEdit);
#include <QString>
#include <QStringList>
#include <QVariant>

class QButtonGroup;
class QComboBox;
class QKeyEvent;
class QWidget;
class QWizard;

// Visibility: the control's own flag, whatever its parents show.
bool IsWindowStyleVisible(const QWidget* a_pWidget);
void ShowWindowIfHidden(QWidget* a_pWidget);
void HideWindowIfShown(QWidget* a_pWidget);
void ShowOrHideWindow(QWidget* a_pWidget, bool a_bShow);

// Texts of edits, labels, buttons and combo boxes.
QString GetWindowString(const QWidget* a_pWidget);
// The text as a decimal number; 0 when empty or not a number.
int GetWindowInt(const QWidget* a_pWidget);
bool IsWindowTextEmpty(const QWidget* a_pWidget);
// Puts a_Text back into an edit left empty (when it loses the focus).
void SetTextIfEmpty(QWidget* a_pWidget, const QString& a_Text);
void SetWindowString(QWidget* a_pWidget, const QString& a_Text);
void SetWindowTextFromResource(QWidget* a_pWidget, int a_StringId);

// Radio groups: the button of that id checked; none at all for an id the
// group has no button for, so no earlier choice stays shown.
void CheckGroupButton(QButtonGroup* a_pGroup, int a_Id);

// Combo boxes.
// The first item that begins with the text, else item 0.
void SelectComboString(QComboBox* a_pCombo, const QString& a_Text);
// Item a_Index when there is one, else item 0.
void SelectComboIndex(QComboBox* a_pCombo, int a_Index);
// The position in a_Texts of the first text the combo holds; -1 when none.
int FindAnyComboString(const QComboBox* a_pCombo, const QStringList& a_Texts);
// The first item whose data equals the value, else item 0.
void SelectComboItemData(QComboBox* a_pCombo, const QVariant& a_Value);
// Empty when nothing is selected.
QString GetComboText(const QComboBox* a_pCombo);
QVariant GetComboSelData(const QComboBox* a_pCombo, const QVariant& a_Default);
// Appends the texts, or inserts each in the combo's sorted order.
void FillComboFromList(QComboBox* a_pCombo, const QStringList& a_Texts, bool a_bKeepOrder);

// Dialogs.
// Makes a_pPage a child that fills a_pParent less 20 pixels at the top and
// 1 at the other sides, and shows it.
void CreateChildPage(QWidget* a_pPage, QWidget* a_pParent);
void EnableChildWindows(QWidget* a_pWidget, bool a_bEnable);
void EnableWizardBack(QWizard* a_pWizard, bool a_bEnable);
void EnableWizardNext(QWizard* a_pWizard, bool a_bEnable);
void EnableWizardFinish(QWizard* a_pWizard, bool a_bEnable);

bool IsEnterOrEscapeKey(const QKeyEvent* a_pEvent);

// "输入越界,可输入范围 ( min-max )" under the caption "输入越界", with an OK button.
void ShowInputRangeMessage(const QString& a_Minimum, const QString& a_Maximum);

// A number edit with its spin button: the range after the clamps of the
// spin control (it cannot take the full 32-bit ends) and the base it counts
// in (8 for octal, else 10).
struct CNumEditSpinRange {
    qint64 m_Minimum;
    qint64 m_Maximum;
    int m_Base;
};
CNumEditSpinRange NumEditSpinRange(qint64 a_Minimum, qint64 a_Maximum, int a_DataMode);
