/*
 * Draws a bar graph: Load takes the scale and direction from the type record, and Draw reads the
 * register, scales it to a pixel length and draws that share of the rectangle from one side.
 */
#include "simulator/core/elements/BarElement.h"

#include "format/ImageLayout.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/screen/PanelDisplay.h"

#include <array>

bool CBarElement::Load(std::uint32_t a_Id)
{
    m_Format = CDataFormat();
    if (!CElement::Load(a_Id))
        return false;
    // Bytes of the record that lie outside the image read as 0.
    std::array<std::uint8_t, ImageLayout::kBarRecordSize> record{};
    m_Panel.GetImage().GetView().Copy(m_TypeData, record.data(), ImageLayout::kBarRecordSize);
    m_Format = CDataFormat(record);
    return true;
}

void CBarElement::Draw(CSurface& a_Surface)
{
    const CLcdRect rect = a_Surface.GetRect();
    a_Surface.DrawRect(rect, true, 1);
    std::array<std::uint8_t, 8> value{};
    // Without a value only the first rectangle is left on the surface.
    if (!m_Items || !ReadValue(value))
        return;
    const auto direction =
        static_cast<EDirection>(m_Format.GetWord() >> ImageLayout::kBarDirectionShift & ImageLayout::kBarDirectionMask);
    const bool vertical = direction == kUp || direction == kDown;
    const int length = m_Format.ScaleToPixels(value, vertical ? rect.Height() : rect.Width());
    if (length <= 0)
        return;
    CLcdRect filled = rect;
    switch (direction) {
    case kUp:
        // Edges are inclusive, hence the 1: with bottom 99 and length 25 the top is 75, and rows
        // 75 to 99 make 25. Down and right use length - 1 alone, which relies on the surface's
        // rectangle starting at 0.
        filled.top = static_cast<std::int16_t>(rect.bottom - length + 1);
        break;
    case kDown:
        filled.bottom = static_cast<std::int16_t>(length - 1);
        break;
    case kLeft:
        filled.left = static_cast<std::int16_t>(rect.right - length + 1);
        break;
    case kRight:
        filled.right = static_cast<std::int16_t>(length - 1);
        break;
    }
    a_Surface.DrawRect(filled, true, 0);
}
