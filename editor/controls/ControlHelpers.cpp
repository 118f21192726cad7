#include "editor/controls/ControlHelpers.h"

#include "editor/prompt/PromptService.h"
#include "model/strings/StringTable.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWizard>

bool IsWindowStyleVisible(const QWidget* a_pWidget)
{
    return a_pWidget != nullptr && !a_pWidget->isHidden();
}

void ShowWindowIfHidden(QWidget* a_pWidget)
{
    if (a_pWidget != nullptr && a_pWidget->isHidden())
        a_pWidget->show();
}

void HideWindowIfShown(QWidget* a_pWidget)
{
    if (a_pWidget != nullptr && !a_pWidget->isHidden())
        a_pWidget->hide();
}

void ShowOrHideWindow(QWidget* a_pWidget, bool a_bShow)
{
    if (a_bShow)
        ShowWindowIfHidden(a_pWidget);
    else
        HideWindowIfShown(a_pWidget);
}

QString GetWindowString(const QWidget* a_pWidget)
{
    if (const auto* pEdit = qobject_cast<const QLineEdit*>(a_pWidget))
        return pEdit->text();
    if (const auto* pCombo = qobject_cast<const QComboBox*>(a_pWidget))
        return pCombo->currentText();
    if (const auto* pLabel = qobject_cast<const QLabel*>(a_pWidget))
        return pLabel->text();
    if (const auto* pButton = qobject_cast<const QAbstractButton*>(a_pWidget))
        return pButton->text();
    if (const auto* pGroup = qobject_cast<const QGroupBox*>(a_pWidget))
        return pGroup->title();
    return a_pWidget != nullptr ? a_pWidget->windowTitle() : QString();
}

void SetWindowString(QWidget* a_pWidget, const QString& a_Text)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(a_pWidget))
        pEdit->setText(a_Text);
    else if (auto* pCombo = qobject_cast<QComboBox*>(a_pWidget); pCombo != nullptr && pCombo->isEditable())
        pCombo->setEditText(a_Text);
    else if (auto* pLabel = qobject_cast<QLabel*>(a_pWidget))
        pLabel->setText(a_Text);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(a_pWidget))
        pButton->setText(a_Text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(a_pWidget))
        pGroup->setTitle(a_Text);
    else if (a_pWidget != nullptr)
        a_pWidget->setWindowTitle(a_Text);
}

int GetWindowInt(const QWidget* a_pWidget)
{
    return GetWindowString(a_pWidget).trimmed().toInt();
}

bool IsWindowTextEmpty(const QWidget* a_pWidget)
{
    return GetWindowString(a_pWidget).isEmpty();
}

void SetTextIfEmpty(QWidget* a_pWidget, const QString& a_Text)
{
    if (IsWindowTextEmpty(a_pWidget))
        SetWindowString(a_pWidget, a_Text);
}

void SetWindowTextFromResource(QWidget* a_pWidget, int a_StringId)
{
    SetWindowString(a_pWidget, LoadResString(a_StringId));
}

void CheckGroupButton(QButtonGroup* a_pGroup, int a_Id)
{
    if (QAbstractButton* pButton = a_pGroup->button(a_Id)) {
        pButton->setChecked(true);
    } else if (QAbstractButton* pChecked = a_pGroup->checkedButton()) {
        a_pGroup->setExclusive(false);
        pChecked->setChecked(false);
        a_pGroup->setExclusive(true);
    }
}

void SelectComboString(QComboBox* a_pCombo, const QString& a_Text)
{
    for (int i = 0; i < a_pCombo->count(); ++i) {
        if (a_pCombo->itemText(i).startsWith(a_Text)) {
            a_pCombo->setCurrentIndex(i);
            return;
        }
    }
    a_pCombo->setCurrentIndex(a_pCombo->count() > 0 ? 0 : -1);
}

void SelectComboIndex(QComboBox* a_pCombo, int a_Index)
{
    if (a_pCombo->count() == 0)
        return;
    a_pCombo->setCurrentIndex(a_Index >= 0 && a_Index < a_pCombo->count() ? a_Index : 0);
}

int FindAnyComboString(const QComboBox* a_pCombo, const QStringList& a_Texts)
{
    for (int i = 0; i < a_Texts.size(); ++i)
        if (a_pCombo->findText(a_Texts[i], Qt::MatchExactly) >= 0)
            return i;
    return -1;
}

void SelectComboItemData(QComboBox* a_pCombo, const QVariant& a_Value)
{
    const int index = a_pCombo->findData(a_Value);
    SelectComboIndex(a_pCombo, index);
}

QString GetComboText(const QComboBox* a_pCombo)
{
    return a_pCombo->currentIndex() >= 0 ? a_pCombo->itemText(a_pCombo->currentIndex()) : QString();
}

QVariant GetComboSelData(const QComboBox* a_pCombo, const QVariant& a_Default)
{
    return a_pCombo->currentIndex() >= 0 ? a_pCombo->itemData(a_pCombo->currentIndex()) : a_Default;
}

void FillComboFromList(QComboBox* a_pCombo, const QStringList& a_Texts, bool a_bKeepOrder)
{
    for (const QString& text : a_Texts) {
        int position = a_pCombo->count();
        if (!a_bKeepOrder) {
            position = 0;
            while (position < a_pCombo->count() && a_pCombo->itemText(position).compare(text, Qt::CaseInsensitive) <= 0)
                ++position;
        }
        a_pCombo->insertItem(position, text);
    }
}

void CreateChildPage(QWidget* a_pPage, QWidget* a_pParent)
{
    a_pPage->setParent(a_pParent);
    a_pPage->setWindowFlags(Qt::Widget);
    a_pPage->setGeometry(a_pParent->rect().adjusted(1, 20, -1, -1));
    a_pPage->show();
}

void EnableChildWindows(QWidget* a_pWidget, bool a_bEnable)
{
    for (QWidget* pChild : a_pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        pChild->setEnabled(a_bEnable);
}

namespace {

void EnableWizardButton(QWizard* a_pWizard, QWizard::WizardButton a_Button, bool a_bEnable)
{
    if (QAbstractButton* pButton = a_pWizard->button(a_Button))
        pButton->setEnabled(a_bEnable);
}

}  // namespace

void EnableWizardBack(QWizard* a_pWizard, bool a_bEnable)
{
    EnableWizardButton(a_pWizard, QWizard::BackButton, a_bEnable);
}

void EnableWizardNext(QWizard* a_pWizard, bool a_bEnable)
{
    EnableWizardButton(a_pWizard, QWizard::NextButton, a_bEnable);
}

void EnableWizardFinish(QWizard* a_pWizard, bool a_bEnable)
{
    EnableWizardButton(a_pWizard, QWizard::FinishButton, a_bEnable);
}

bool IsEnterOrEscapeKey(const QKeyEvent* a_pEvent)
{
    if (a_pEvent == nullptr || a_pEvent->type() != QEvent::KeyPress)
        return false;
    const int key = a_pEvent->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

void ShowInputRangeMessage(const QString& a_Minimum, const QString& a_Maximum)
{
    const QString text = QStringLiteral("%1 ( %2-%3 )").arg(LoadResString(kIdsInputOutOfRange), a_Minimum, a_Maximum);
    Prompts().MessageBox(text, LoadResString(kIdsInputOutOfRangeCaption), EPromptButtons::Ok, EPromptIcon::None);
}

CNumEditSpinRange NumEditSpinRange(qint64 a_Minimum, qint64 a_Maximum, int a_DataMode)
{
    // The spin control cannot step onto the very ends of the 32-bit ranges.
    CNumEditSpinRange range{a_Minimum, a_Maximum, a_DataMode == 0 ? 8 : 10};
    if (range.m_Minimum == -2147483648LL)
        range.m_Minimum = -2147483647LL;
    if (range.m_Maximum == 4294967295LL)
        range.m_Maximum = 4294967294LL;
    return range;
}
