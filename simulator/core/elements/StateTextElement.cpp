/*
 * Draws the text whose index is the position of the register value in a list of WORDs held in the
 * image. Load locates the list and limits its length, GetStateValue searches it, and Draw uses the
 * position found to pick and align the text, drawing nothing for -1.
 */
#include "simulator/core/elements/StateTextElement.h"

#include "format/ImageLayout.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/image/TextRes.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/screen/PanelDisplay.h"

#include <algorithm>

namespace {

enum EAlignment : std::uint32_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

}  // namespace

bool CStateTextElement::Load(std::uint32_t a_Id)
{
    // Cleared before the common load, so a failed load leaves an empty list instead of the
    // previous element's.
    m_Options = 0;
    m_StateCount = 0;
    m_States = 0;
    if (!CElement::Load(a_Id))
        return false;
    const CImageView& view = m_Panel.GetImage().GetView();
    m_Options = GetTypeOptions();
    SetFlag(kFlagTextInverse, (m_Options & ImageLayout::kTextInverted) != 0);
    const std::uint32_t count = view.Word(m_TypeData + ImageLayout::kStateTextCountOffset);
    m_States = m_TypeData + ImageLayout::kStateTextCountOffset + 2;
    // A list that runs past the image keeps the values that are inside it.
    const std::uint32_t inside = view.Contains(m_States, 0) ? (view.Size() - m_States) / 2 : 0;
    // With a count of 10 but only 6 bytes left in the image, 3 values are kept.
    m_StateCount = std::min(count, inside);
    return true;
}

std::int32_t CStateTextElement::GetStateValue() const
{
    // Asked of the item itself: a double word of all ones reads as -1 too.
    const CDataItem* item = m_Items ? m_Items->GetItem(0) : nullptr;
    if (m_Items && !(item && item->HasData()))
        return -1;
    // Only the low word is compared: 0x00010005 matches the list value 5. The first match wins if
    // a value is listed twice.
    const std::uint32_t key = static_cast<std::uint32_t>(CElement::GetStateValue()) & 0xFFFF;
    const CImageView& view = m_Panel.GetImage().GetView();
    for (std::uint32_t i = 0; i < m_StateCount; ++i)
        if (view.Word(m_States + 2 * i) == key)
            return static_cast<std::int32_t>(i);
    return -1;
}

void CStateTextElement::Draw(CSurface& a_Surface)
{
    const std::int32_t state = GetStateValue();
    if (state < 0)
        return;
    const CTextRes* text = GetText(static_cast<std::uint32_t>(state));
    if (!text)
        return;
    // Goes negative for a text wider than the surface; centre and right alignment then start left
    // of its edge. With a width of 100 and a text of 60, they start at 20 and 40.
    const int room = a_Surface.GetRect().Width() - text->GetTextSize().x;
    int x = 0;
    switch (m_Options >> ImageLayout::kTextAlignmentShift & ImageLayout::kTextAlignmentMask) {
    case kAlignCentre:
        x = room / 2;
        break;
    case kAlignRight:
        x = room;
        break;
    default:
        break;
    }
    CLcdRect rect = a_Surface.GetRect();
    rect.left = static_cast<std::int16_t>(x);
    text->Draw(a_Surface, rect, HasFlag(kFlagTextInverse));
}
