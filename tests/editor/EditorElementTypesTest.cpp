/*
 * Compares the editor's table of element types with a written list of tree codes, icons and
 * property panels, and with the model's registry of the same type codes. The two tables are
 * separate and joined only by the code, so a type added to one but not to the other shows up here.
 */
#include "editor/elements/EditorElementTypes.h"
#include "model/element/ElementTypeRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorElementTypesTest, TreeAndPanelOfEveryTypeCode)
{
    const struct {
        int code;
        const char* treeCode;
        int icon;
        const char* panelClass;
        int panelTemplate;
    } cases[] = {
        {0, "LED", 194, "CLampPropDlg", 153},
        {1, "FK", 195, "CFunckeyPropDlg", 176},
        {2, "ST", 196, "CStaticTextPropDlg", 159},
        {3, "DT", 197, "CDynamicTextPropDlg", 245},
        {4, "REG", 198, "CRegisterPropDlg", 184},
        {5, "BAR", 199, "CBarPropDlg", 237},
        {6, "TRD", 200, "CTrendPropDlg", 239},
        {7, "PIC", 201, "CPicturePropDlg", 137},
        {8, "", 194, nullptr, 0},
        {9, "ASC", 202, "CAsciiPropDlg", 242},
        {10, "EV", 209, "CEventListPropDlg", 244},
    };
    for (const auto& c : cases) {
        // Names the type code in each failure, as the checks in the loop share the same lines.
        SCOPED_TRACE(c.code);
        const CEditorElementType* pType = EditorElementTypes::Find(c.code);
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->m_Code, c.code);
        EXPECT_EQ(EditorElementTypes::TreeCode(c.code), QLatin1String(c.treeCode));
        EXPECT_EQ(pType->m_TreeIcon, c.icon);
        // Wrapped in QByteArray so that the text is compared and not the pointer. Type 8 has no
        // class name; a null pointer gives an empty array on both sides.
        EXPECT_EQ(QByteArray(pType->m_pPanelClass), QByteArray(c.panelClass));
        EXPECT_EQ(pType->m_PanelTemplate, c.panelTemplate);
        // A type has a panel exactly when the model has a class for it.
        EXPECT_EQ(pType->m_pPanelClass == nullptr, ElementTypes::Find(c.code)->m_pClassName == nullptr);
    }
    // The codes just outside 0 to 10. Find gives null for them, yet TreeCode must still return an
    // empty text.
    for (int code : {-1, 11}) {
        EXPECT_EQ(EditorElementTypes::Find(code), nullptr);
        EXPECT_TRUE(EditorElementTypes::TreeCode(code).isEmpty());
    }
    // The text elements are placed with their texts of the string table.
    EXPECT_EQ(ElementTypes::PlacingText(kTypeStaticText), QStringLiteral("文字串"));
    EXPECT_EQ(ElementTypes::PlacingText(kTypeDynamicText), QStringLiteral("动态文字串"));
    EXPECT_TRUE(ElementTypes::PlacingText(kTypeLamp).isEmpty());
}

}  // namespace
