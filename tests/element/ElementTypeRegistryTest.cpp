/*
 * Checks the table that ties element type codes to class names, short codes, insert sizes and
 * factories. The first test pins its contents code by code and the answers for codes outside it,
 * the second walks the codes and creates what can be created, and the third places a lamp and a
 * text as the editor would. Lookups by code, by class name and by class info must agree on the
 * same entry, since archives find classes by name and pasting asks by class info.
 */
#include "model/address/Addr.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/GraphElement.h"
#include "model/element/LedGE.h"
#include "model/element/StaticText.h"
#include "model/font/FontSubstitution.h"

#include "ElementFixture.h"

#include <gtest/gtest.h>

TEST(ElementTypeRegistry, EveryTypeCodeWithItsNamesAndInsertSize)
{
    // Display and picture sizes differ from each other and from the fixed insert sizes, so a
    // result shows which argument was used: 192 x 64 for the event list, 30 x 20 for the picture.
    const QSize display(192, 64);
    const QSize picture(30, 20);
    const struct {
        int code;
        const char *className, *shortCode;
        QSize insert;
    } cases[] = {
        {0, "CLedGE", "LED", {16, 16}},      {1, "CFunckeyGE", "FK", {16, 16}},     {2, "CStaticText", "ST", {48, 16}},
        {3, "CDynamicText", "DT", {80, 16}}, {4, "CRegisterGE", "REG", {40, 16}},   {5, "CBarGE", "BAR", {16, 48}},
        {6, "CTrendGE", "TREND", {96, 48}},  {7, "CPictureGE", "PIC", {30, 20}},    {8, nullptr, "CACHE", {}},
        {9, "CAsciiGE", "ASCII", {24, 16}},  {10, "CEventListGE", "EV", {192, 64}},
    };
    for (const auto& c : cases) {
        const CElementType* pType = ElementTypes::Find(c.code);
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->m_Code, c.code);
        // Wrapping both sides lets the null class name of code 8 be compared; QByteArray turns a
        // null pointer into an empty array.
        EXPECT_EQ(QByteArray(pType->m_pClassName), QByteArray(c.className));
        EXPECT_EQ(ElementTypes::ShortCode(c.code), QLatin1String(c.shortCode));
        EXPECT_EQ(ElementTypes::InsertSize(c.code, display, picture), c.insert) << c.code;
        if (c.className != nullptr) {
            EXPECT_EQ(ElementTypes::FindByClassName(c.className), pType);
        }
    }
    // One below the first code, one past the last, and the largest 16-bit value. InsertSize is
    // called here without its picture argument.
    for (int code : {-1, 11, 0xFFFF}) {
        EXPECT_EQ(ElementTypes::Find(code), nullptr);
        EXPECT_TRUE(ElementTypes::ShortCode(code).isEmpty());
        EXPECT_TRUE(ElementTypes::Create(code) == nullptr);
        EXPECT_EQ(ElementTypes::InsertSize(code, display), QSize());
    }
}

TEST(ElementTypeRegistry, BuiltClassesAreCreatedWithTheirTypeAndArePasteable)
{
    CScopedEditorSession session;
    int built = 0;
    for (int code = 0; code < kElementTypeCount; ++code) {
        const CElementType* pType = ElementTypes::Find(code);
        // A code may have an entry but no class to build, in which case Create returns null.
        if (pType->m_ClassInfo == nullptr) {
            EXPECT_TRUE(ElementTypes::Create(code) == nullptr);
            continue;
        }
        ++built;
        const std::unique_ptr<CGraphElement> pElement = ElementTypes::Create(code);
        ASSERT_NE(pElement, nullptr);
        EXPECT_EQ(pElement->GetType(), code);
        EXPECT_EQ(pElement->GetRuntimeClass(), &pType->m_ClassInfo());
        EXPECT_TRUE(ElementTypes::IsPasteable(pElement->GetRuntimeClass()));
        // The archive finds the class under the registry's name.
        EXPECT_EQ(ClassRegistry::Find(pType->m_pClassName), &pType->m_ClassInfo());
    }
    // Keeps the loop from passing with nothing built; the third test needs a lamp and a static
    // text.
    EXPECT_GE(built, 2);
    EXPECT_FALSE(ElementTypes::IsPasteable(&CAddr::ClassInfo()));
    EXPECT_FALSE(ElementTypes::IsPasteable(&CGraphElement::ClassInfo()));
    EXPECT_FALSE(ElementTypes::IsPasteable(nullptr));
    EXPECT_EQ(ElementTypes::FindByClassName("CAddr"), nullptr);
    EXPECT_EQ(ElementTypes::FindByClassName("cledge"), nullptr);
}

TEST(ElementTypeRegistry, PlacingGivesTheInsertionRectangleAndTheStartingText)
{
    // Has to precede the placing, because the text's font decides the element's size.
    ASSERT_TRUE(FontSubstitution::LoadPinnedFonts());
    CScopedEditorSession session;
    const std::unique_ptr<CGraphElement> pLamp = ElementTypes::CreateForPlacing(kTypeLamp, CRect(8, 4, 24, 20));
    ASSERT_NE(pLamp, nullptr);
    EXPECT_EQ(pLamp->GetRect(), CRect(8, 4, 24, 20));

    const std::unique_ptr<CGraphElement> pText =
        ElementTypes::CreateForPlacing(kTypeStaticText, CRect(QPoint(12, 16), QSize(48, 16)));
    const auto* pStatic = dynamic_cast<const CStaticText*>(pText.get());
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(pStatic->GetText(), QStringLiteral("文字串"));
    // The text sizes the element from the rectangle's corner.
    EXPECT_EQ(pStatic->GetLeft(), 12);
    EXPECT_EQ(pStatic->GetTop(), 16);
    EXPECT_EQ(pStatic->GetHeight(), 16);
    EXPECT_GT(pStatic->GetWidth(), 0);
}
