/*
 * Passes the picture's rows, still lying in the image, to the surface; missing rows or a zero side
 * draw nothing.
 */
#include "simulator/core/image/BitmapRes.h"

#include "simulator/core/lcd/Surface.h"

void CBitmapRes::Draw(CSurface& a_Surface, CLcdPoint a_Point, bool a_Inverse) const
{
    const std::uint8_t* rows = GetRows();
    if (!rows || m_Width == 0 || m_Height == 0)
        return;
    a_Surface.DrawBitmap(CLcdRect::FromSize(a_Point.x, a_Point.y, m_Width, m_Height),
                         std::span<const std::uint8_t>(rows, GetDataSize()), a_Inverse);
}
