#include "editor/view/ElementClipboardRules.h"

#include "editor/panels/FocusSizeDlg.h"
#include "model/element/AsciiGE.h"
#include "model/element/BarGE.h"
#include "model/element/DynamicText.h"
#include "model/element/ElementTypeRegistry.h"
#include "model/element/EventListGE.h"
#include "model/element/FunckeyGE.h"
#include "model/element/LedGE.h"
#include "model/element/PictureGE.h"
#include "model/element/RegisterGE.h"
#include "model/element/StaticText.h"
#include "model/element/TrendGE.h"
#include "model/lang/LangDefine.h"
#include "model/project/ProjectPointers.h"
#include "model/project/RH450Project.h"
#include "model/session/EditorSession.h"

#include <algorithm>

namespace ElementClipboard {

namespace {

constexpr int kLastSizeIndex = 4;         // 32 pixels
constexpr int kLastBuiltinSizeIndex = 2;  // 16 pixels, the ASCII element's largest
constexpr int kLastPasswordLevel = 8;
// No display is this large; the bound keeps sums of coordinates in range.
constexpr int kCoordinateLimit = 0xFFFF;

// An index that names none of a_Count choices takes the default.
void KeepChoice(int& a_Index, int a_Count, int a_Default)
{
    if (a_Index < 0 || a_Index >= a_Count)
        a_Index = a_Default;
}

int BoundedSizeIndex(int a_Index, int a_Last)
{
    return std::clamp(a_Index, 0, a_Last);
}

// The project language a text is offered in; the first when the open
// project has no such language.
void KeepLanguage(int& a_Language)
{
    const CLangDefine* pLanguages = CEditorSession::Get().GetOpenLanguages();
    KeepChoice(a_Language, pLanguages != nullptr ? pLanguages->GetCount() : 1, 0);
}

// A free size: at least the type's minimum, at most the display.
void BoundFreeSize(CGraphElement& a_Element, QSize a_Minimum, QSize a_Display)
{
    a_Element.SetWidth(
        std::clamp(a_Element.GetWidth(), a_Minimum.width(), std::max(a_Minimum.width(), a_Display.width())));
    a_Element.SetHeight(
        std::clamp(a_Element.GetHeight(), a_Minimum.height(), std::max(a_Minimum.height(), a_Display.height())));
}

void FitLamp(CLedGE& a_Lamp)
{
    KeepChoice(a_Lamp.m_Shape, 2, CLedGE::ShapeCircle);
    KeepChoice(a_Lamp.m_FlashMode, 2, CLedGE::FlashWhileOff);
    a_Lamp.m_Period = std::clamp(a_Lamp.m_Period, CLedGE::kMinPeriod, CLedGE::kMaxPeriod);
    // The lamp is as large as its size index says.
    a_Lamp.SetSizeIndex(BoundedSizeIndex(a_Lamp.GetSizeIndex(), kLastSizeIndex));
}

void FitKey(CFunckeyGE& a_Key, QSize a_Display)
{
    KeepChoice(a_Key.m_ActionKind, 3, CFunckeyGE::ActionJump);
    a_Key.m_PasswordLevel = std::clamp(a_Key.m_PasswordLevel, 0, kLastPasswordLevel);
    a_Key.SetFontSize(BoundedSizeIndex(a_Key.GetFontSize(), kLastSizeIndex));
    // The focus key keeps the size its page gave it.
    if (a_Key.IsFocusOnlyKey())
        BoundFreeSize(a_Key, QSize(CFocusSizeDlg::kMinSide, CFocusSizeDlg::kMinSide), a_Display);
}

void FitStaticText(CStaticText& a_Text)
{
    KeepLanguage(a_Text.m_Language);
    a_Text.SetSizeIndex(BoundedSizeIndex(a_Text.GetSizeIndex(), kLastSizeIndex));
}

void FitDynamicText(CDynamicText& a_Text)
{
    KeepLanguage(a_Text.m_Language);
    int alignment = a_Text.GetAlignment();
    KeepChoice(alignment, 3, CDynamicText::AlignLeft);
    a_Text.SetAlignment(alignment);
    a_Text.SetFontSize(BoundedSizeIndex(a_Text.GetFontSize(), kLastSizeIndex));
}

void FitRegister(CRegisterGE& a_Register)
{
    int type = a_Register.GetDisplayType();
    KeepChoice(type, CRegisterGE::TypePassword + 1, CRegisterGE::TypeSigned);
    a_Register.SetDisplayType(type);
    int alignment = a_Register.GetAlignment();
    KeepChoice(alignment, 3, CRegisterGE::AlignRight);
    a_Register.SetAlignment(alignment);
    a_Register.SetPasswordLevel(std::min(a_Register.GetPasswordLevel(), kLastPasswordLevel));
    a_Register.SetSizeIndex(BoundedSizeIndex(a_Register.GetSizeIndex(), kLastSizeIndex));
}

void FitBar(CBarGE& a_Bar, QSize a_Display)
{
    // An unknown direction draws upright; up is upright too, so nothing turns.
    if (a_Bar.GetDirection() < CBarGE::DirectionUp || a_Bar.GetDirection() > CBarGE::DirectionRight)
        a_Bar.SetDirection(CBarGE::DirectionUp);
    BoundFreeSize(a_Bar, QSize(CBarGE::kMinWidth, CBarGE::kMinHeight), a_Display);
}

void FitTrend(CTrendGE& a_Trend, QSize a_Display)
{
    BoundFreeSize(a_Trend, QSize(CTrendGE::kMinSide, CTrendGE::kMinSide), a_Display);
    a_Trend.m_Points = std::clamp(a_Trend.m_Points, CTrendGE::kMinPoints, CTrendGE::MaxPoints(a_Trend.GetWidth()));
}

void FitPicture(CPictureGE& a_Picture)
{
    // A picture is as large as its bitmap.
    const CRH450Project* pProject = GetCurrentProject();
    const int id = a_Picture.GetBitmapId();
    if (pProject != nullptr && pProject->GetBitmapLib().FindItem(id) != nullptr) {
        a_Picture.SetWidth(pProject->GetBitmapLib().GetWidth(id));
        a_Picture.SetHeight(pProject->GetBitmapLib().GetHeight(id));
    }
}

void FitAscii(CAsciiGE& a_Ascii, QSize a_Display)
{
    // Every character is at least a pixel wide.
    a_Ascii.m_CharCount = std::clamp(a_Ascii.m_CharCount, 1, std::max(1, a_Display.width()));
    a_Ascii.SetFontSize(BoundedSizeIndex(a_Ascii.GetFontSize(), kLastBuiltinSizeIndex));
}

void FitEventList(CEventListGE& a_List, QSize a_Display)
{
    KeepChoice(a_List.m_DateOrder, CEventListGE::MonthDay + 1, CEventListGE::YearMonthDay);
    KeepChoice(a_List.m_DateSeparator, CEventListGE::SeparatorDash + 1, CEventListGE::SeparatorDash);
    KeepChoice(a_List.m_TimeFormat, CEventListGE::TimeWithoutSeconds + 1, CEventListGE::TimeWithoutSeconds);
    BoundFreeSize(a_List, QSize(CEventListGE::kMinWidth, CEventListGE::kMinHeight), a_Display);
}

}  // namespace

bool FitToRules(CGraphElement& a_Element, QSize a_Display)
{
    // The clip's reader took each part only with its own class's type code.
    switch (a_Element.GetType()) {
    case kTypeLamp:
        FitLamp(static_cast<CLedGE&>(a_Element));
        break;
    case kTypeFunctionKey:
        FitKey(static_cast<CFunckeyGE&>(a_Element), a_Display);
        break;
    case kTypeStaticText:
        FitStaticText(static_cast<CStaticText&>(a_Element));
        break;
    case kTypeDynamicText:
        FitDynamicText(static_cast<CDynamicText&>(a_Element));
        break;
    case kTypeRegister:
        FitRegister(static_cast<CRegisterGE&>(a_Element));
        break;
    case kTypeBar:
        FitBar(static_cast<CBarGE&>(a_Element), a_Display);
        break;
    case kTypeTrend:
        FitTrend(static_cast<CTrendGE&>(a_Element), a_Display);
        break;
    case kTypePicture:
        FitPicture(static_cast<CPictureGE&>(a_Element));
        break;
    case kTypeAscii:
        FitAscii(static_cast<CAsciiGE&>(a_Element), a_Display);
        break;
    case kTypeEventList:
        FitEventList(static_cast<CEventListGE&>(a_Element), a_Display);
        break;
    default:
        return false;
    }
    a_Element.SetLeft(std::clamp(a_Element.GetLeft(), -kCoordinateLimit, kCoordinateLimit));
    a_Element.SetTop(std::clamp(a_Element.GetTop(), -kCoordinateLimit, kCoordinateLimit));
    return a_Element.GetWidth() >= 0 && a_Element.GetHeight() >= 0 && a_Element.GetWidth() <= a_Display.width() &&
           a_Element.GetHeight() <= a_Display.height();
}

}  // namespace ElementClipboard
