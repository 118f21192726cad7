/*
 * Maps a model type code to its editor data by using the code as the index into a constant table.
 */
#include "editor/elements/EditorElementTypes.h"

#include "model/element/ElementTypeRegistry.h"

namespace {

// Each row must stand at the index equal to its code, since Find never compares m_Code. The
// kTypeCache row has an empty prefix and no panel.
const CEditorElementType kEditorElementTypes[kElementTypeCount] = {
    {kTypeLamp, "LED", 194, "CLampPropDlg", 153},
    {kTypeFunctionKey, "FK", 195, "CFunckeyPropDlg", 176},
    {kTypeStaticText, "ST", 196, "CStaticTextPropDlg", 159},
    {kTypeDynamicText, "DT", 197, "CDynamicTextPropDlg", 245},
    {kTypeRegister, "REG", 198, "CRegisterPropDlg", 184},
    {kTypeBar, "BAR", 199, "CBarPropDlg", 237},
    {kTypeTrend, "TRD", 200, "CTrendPropDlg", 239},
    {kTypePicture, "PIC", 201, "CPicturePropDlg", 137},
    {kTypeCache, "", 194, nullptr, 0},
    {kTypeAscii, "ASC", 202, "CAsciiPropDlg", 242},
    {kTypeEventList, "EV", 209, "CEventListPropDlg", 244},
};

}  // namespace

namespace EditorElementTypes {

const CEditorElementType* Find(int a_Code)
{
    // The range check keeps a negative or too large code from reading outside the table.
    return a_Code >= 0 && a_Code < kElementTypeCount ? &kEditorElementTypes[a_Code] : nullptr;
}

QString TreeCode(int a_Code)
{
    const CEditorElementType* pType = Find(a_Code);
    return pType != nullptr ? QString::fromLatin1(pType->m_pTreeCode) : QString();
}

}  // namespace EditorElementTypes
