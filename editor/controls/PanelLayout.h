#pragma once
// Building blocks of the panels' layouts: a framed group and a number field
// with its spin buttons in one grid row.
#include <QString>

class CNumEdit;
class CNumSpinButton;
class QGridLayout;
class QGroupBox;
class QWidget;

// A group box filling a_pOwner, with a grid inside; returns the grid.
QGridLayout* MakeGroupGrid(QWidget* a_pOwner, const QString& a_Title, QGroupBox** a_ppGroup = nullptr);

// A label at a_Column, the field beside it and, with a_ppSpin, its spin.
CNumEdit* AddNumField(QGridLayout* a_pGrid, int a_Row, int a_Column, const QString& a_Label, CNumSpinButton** a_ppSpin);
