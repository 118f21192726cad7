#include "editor/controls/PanelLayout.h"

#include "editor/controls/NumEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

QGridLayout* MakeGroupGrid(QWidget* a_pOwner, const QString& a_Title, QGroupBox** a_ppGroup)
{
    auto* pOuter = new QHBoxLayout(a_pOwner);
    pOuter->setContentsMargins(0, 0, 0, 0);
    auto* pGroup = new QGroupBox(a_Title, a_pOwner);
    pOuter->addWidget(pGroup);
    auto* pGrid = new QGridLayout(pGroup);
    pGrid->setContentsMargins(6, 4, 6, 4);
    pGrid->setHorizontalSpacing(4);
    pGrid->setVerticalSpacing(3);
    if (a_ppGroup != nullptr)
        *a_ppGroup = pGroup;
    return pGrid;
}

CNumEdit* AddNumField(QGridLayout* a_pGrid, int a_Row, int a_Column, const QString& a_Label, CNumSpinButton** a_ppSpin)
{
    QWidget* pParent = a_pGrid->parentWidget();
    if (!a_Label.isEmpty())
        a_pGrid->addWidget(new QLabel(a_Label, pParent), a_Row, a_Column);
    auto* pField = new QWidget(pParent);
    auto* pRow = new QHBoxLayout(pField);
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->setSpacing(0);
    auto* pEdit = new CNumEdit(pField);
    pEdit->setMinimumWidth(48);
    pRow->addWidget(pEdit);
    if (a_ppSpin != nullptr) {
        *a_ppSpin = new CNumSpinButton(pField);
        (*a_ppSpin)->SetBuddy(pEdit);
        pRow->addWidget(*a_ppSpin);
    }
    a_pGrid->addWidget(pField, a_Row, a_Column + 1);
    return pEdit;
}
