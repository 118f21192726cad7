#pragma once
// What the editor shows of each element type, keyed by the model's type
// code: the prefix and icon of its item in the screen tree and its property
// panel with that panel's dialog template.
//
//     const CEditorElementType *pType = EditorElementTypes::Find(kTypeLamp);
//     item->setText(EditorElementTypes::TreeCode(pElement->GetType()) + ...);
#include <QString>

struct CEditorElementType {
    int m_Code;
    const char* m_pTreeCode;    // prefix of the element's item in the screen tree
    int m_TreeIcon;             // icon resource of that item
    const char* m_pPanelClass;  // property panel; null: none
    int m_PanelTemplate;        // that panel's dialog template; 0: none
};

namespace EditorElementTypes {

// The entry of a type code; null outside 0-10.
const CEditorElementType* Find(int a_Code);
// Empty for an unknown code.
QString TreeCode(int a_Code);

}  // namespace EditorElementTypes
