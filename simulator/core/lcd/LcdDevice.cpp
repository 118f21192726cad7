/*
 * Limits the LCD size to the supported range before storing it.
 */
#include "simulator/core/lcd/LcdDevice.h"

void CLcdDevice::InitGeometry(int a_Width, int a_Height)
{
    m_Width = MinInt(MaxInt(a_Width, 0), kMaxWidth);
    m_Height = MinInt(MaxInt(a_Height, 0), kMaxHeight);
}
