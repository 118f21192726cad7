#pragma once
// Combo boxes filled from the open project, its panel model and the port
// vocabulary, over the model's list functions. Each empties the combo first.
//
//     FillScreenNumberCombo(pCombo);
//     SelectScreenNumber(pCombo, pJump->GetScreen());   // exactly that number
#include <QString>

class CRH450Project;
class QComboBox;

// "%d" of every screen number of the open project, in list order, each with
// its number as the item data.
void FillScreenNumberCombo(QComboBox* a_pCombo);
// The same for a given project (null: no items).
void FillScreenNumberCombo(QComboBox* a_pCombo, const CRH450Project* a_pProject);
// Selects the item of exactly that screen number (not the first number that
// begins with its digits); item 0 when no screen has it.
void SelectScreenNumber(QComboBox* a_pCombo, int a_Number);

// The key names of the open project's panel model with each key's id as
// the item data; a_bSkipZero leaves out the keys of id 0.
void FillModelKeyCombo(QComboBox* a_pCombo, bool a_bSkipZero);

// The serial port vocabulary; each selects its first item.
void FillBaudRateCombo(QComboBox* a_pCombo);
void FillDataBitCombo(QComboBox* a_pCombo);
void FillStopBitCombo(QComboBox* a_pCombo);
void FillParityCombo(QComboBox* a_pCombo);

// "%d %s" per language of the open project, then item a_Selection (item 0
// when there is no such item).
void FillLanguageCombo(QComboBox* a_pCombo, int a_Selection);
// The faces of the language's character set, item 0 selected when there is one.
void FillFontFacesOfLanguage(QComboBox* a_pCombo, quint16 a_LangId);
// The faces of the open project's language a_Language, with a_Face selected
// (else the language's own face, else item 0).
void FillFontCombo(QComboBox* a_pCombo, int a_Language, const QString& a_Face);
void FillFontComboForLanguage(QComboBox* a_pCombo, int a_Language);
// The same faces with item 0 selected; the index of a_Face among them
// (FindFontIndex), -1 when none offers it.
int FillFontComboFindingFace(QComboBox* a_pCombo, int a_Language, const QString& a_Face);
