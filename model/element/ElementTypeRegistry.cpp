/*
 * Answers questions about element types and builds elements, all from one constant table. A type
 * code is used directly as the row index, so the rows must stay in ascending code order without
 * gaps. Lookups by class name or class record scan the same rows instead. Creation goes from the
 * code to its row and on to the row's factory; placing then adds the rectangle and the row's
 * optional text step.
 */
#include "model/element/ElementTypeRegistry.h"

#include "model/element/AsciiGE.h"
#include "model/element/BarGE.h"
#include "model/element/DynamicText.h"
#include "model/element/EventListGE.h"
#include "model/element/FunckeyGE.h"
#include "model/element/GraphElement.h"
#include "model/element/LedGE.h"
#include "model/element/PictureGE.h"
#include "model/element/RegisterGE.h"
#include "model/element/StaticText.h"
#include "model/element/TrendGE.h"
#include "model/strings/StringTable.h"
#include "model/util/TextUtils.h"

namespace {

template <class T>
std::unique_ptr<CGraphElement> Make()
{
    return std::make_unique<T>();
}

void PlaceStaticText(CGraphElement& a_Element, const QString& a_Text)
{
    // The cast is unchecked. It holds because the table pairs this step with the factory of the
    // same class.
    static_cast<CStaticText&>(a_Element).SetText(a_Text);
}

// A placed dynamic text shows its text for the value 0.
void PlaceDynamicText(CGraphElement& a_Element, const QString& a_Text)
{
    auto& text = static_cast<CDynamicText&>(a_Element);
    CTextItem* pFirst = text.GetState(1);
    pFirst->SetValueText(QStringLiteral("0"));
    pFirst->SetText(a_Text);
    // The text is set on the state item, not through the element, so the size is worked out here,
    // once the text is in.
    text.RecalcSize();
}

// One line per type code; a class built later fills in its class record,
// its factory and its placing step.
const CElementType kElementTypes[kElementTypeCount] = {
    {kTypeLamp, "CLedGE", "LED", EInsertSize::Fixed, QSize(16, 16), 0, &CLedGE::ClassInfo, &Make<CLedGE>, nullptr},
    {kTypeFunctionKey, "CFunckeyGE", "FK", EInsertSize::Fixed, QSize(16, 16), 0, &CFunckeyGE::ClassInfo,
     &Make<CFunckeyGE>, nullptr},
    {kTypeStaticText, "CStaticText", "ST", EInsertSize::Text, QSize(), kIdsStaticTextPlacing, &CStaticText::ClassInfo,
     &Make<CStaticText>, &PlaceStaticText},
    {kTypeDynamicText, "CDynamicText", "DT", EInsertSize::Text, QSize(), kIdsDynamicTextPlacing,
     &CDynamicText::ClassInfo, &Make<CDynamicText>, &PlaceDynamicText},
    {kTypeRegister, "CRegisterGE", "REG", EInsertSize::Fixed, QSize(40, 16), 0, &CRegisterGE::ClassInfo,
     &Make<CRegisterGE>, nullptr},
    {kTypeBar, "CBarGE", "BAR", EInsertSize::Fixed, QSize(16, 48), 0, &CBarGE::ClassInfo, &Make<CBarGE>, nullptr},
    {kTypeTrend, "CTrendGE", "TREND", EInsertSize::Fixed, QSize(96, 48), 0, &CTrendGE::ClassInfo, &Make<CTrendGE>,
     nullptr},
    {kTypePicture, "CPictureGE", "PIC", EInsertSize::Picture, QSize(), 0, &CPictureGE::ClassInfo, &Make<CPictureGE>,
     nullptr},
    {kTypeCache, nullptr, "CACHE", EInsertSize::None, QSize(), 0, nullptr, nullptr, nullptr},
    {kTypeAscii, "CAsciiGE", "ASCII", EInsertSize::Fixed, QSize(24, 16), 0, &CAsciiGE::ClassInfo, &Make<CAsciiGE>,
     nullptr},
    {kTypeEventList, "CEventListGE", "EV", EInsertSize::Display, QSize(), 0, &CEventListGE::ClassInfo,
     &Make<CEventListGE>, nullptr},
};

QString Text(const char* a_pText)
{
    return a_pText != nullptr ? QString::fromUtf8(a_pText) : QString();
}

}  // namespace

namespace ElementTypes {

const CElementType* Find(int a_Code)
{
    // The row's own m_Code is not compared with a_Code; position alone decides. Code 8 gives a
    // row, not null, though that row has no class.
    return a_Code >= 0 && a_Code < kElementTypeCount ? &kElementTypes[a_Code] : nullptr;
}

const CElementType* FindByClassName(QByteArrayView a_ClassName)
{
    // The row for code 8 has no class name. A view built from null is empty, so without the null
    // check an empty a_ClassName would match that row.
    for (const CElementType& type : kElementTypes)
        if (type.m_pClassName != nullptr && a_ClassName == QByteArrayView(type.m_pClassName))
            return &type;
    return nullptr;
}

bool IsPasteable(const CRuntimeClass* a_pClass)
{
    if (a_pClass == nullptr)
        return false;
    // Class records are compared by address, so a class derived from a listed one is not accepted
    // on the strength of its base.
    for (const CElementType& type : kElementTypes)
        if (type.m_ClassInfo != nullptr && &type.m_ClassInfo() == a_pClass)
            return true;
    return false;
}

QString ShortCode(int a_Code)
{
    const CElementType* pType = Find(a_Code);
    return pType != nullptr ? Text(pType->m_pShortCode) : QString();
}

QString PlacingText(int a_Code)
{
    const CElementType* pType = Find(a_Code);
    return pType != nullptr && pType->m_PlacingTextId != 0 ? LoadResString(pType->m_PlacingTextId) : QString();
}

std::unique_ptr<CGraphElement> Create(int a_Code)
{
    const CElementType* pType = Find(a_Code);
    // Code 8 passes the first check and stops at the second: it has a row but no factory.
    if (pType == nullptr || pType->m_Create == nullptr)
        return nullptr;
    return pType->m_Create();
}

std::unique_ptr<CGraphElement> CreateForPlacing(int a_Code, const CRect& a_InsertRect)
{
    std::unique_ptr<CGraphElement> pElement = Create(a_Code);
    if (pElement == nullptr)
        return nullptr;
    // The rectangle goes in first because the text step may then fit the size to the text; in the
    // other order the rectangle would overwrite that size.
    pElement->SetRect(a_InsertRect);
    // Not null here: Create has already found this row and its factory.
    const CElementType* pType = Find(a_Code);
    if (pType->m_ApplyPlacingText != nullptr)
        pType->m_ApplyPlacingText(*pElement, PlacingText(a_Code));
    return pElement;
}

QSize InsertSize(int a_Code, QSize a_Display, QSize a_Picture)
{
    const CElementType* pType = Find(a_Code);
    if (pType == nullptr)
        return {};
    switch (pType->m_InsertKind) {
    case EInsertSize::None:
        break;
    case EInsertSize::Fixed:
        return pType->m_InsertSize;
    case EInsertSize::Text:
        return TextCellRect(PlacingText(a_Code), false).Size();
    case EInsertSize::Picture:
        return a_Picture;
    case EInsertSize::Display:
        return a_Display;
    }
    // A default QSize is -1 by -1, so it is invalid as well as empty.
    return {};
}

}  // namespace ElementTypes
