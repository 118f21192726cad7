#pragma once

#include <cstdint>

// Little-endian fields of the image, the package and the download frames:
// the one place that assembles and splits them.
namespace LittleEndian {

inline std::uint16_t Get16(const std::uint8_t* a_p)
{
    return static_cast<std::uint16_t>(a_p[0] | (a_p[1] << 8));
}

inline std::uint32_t Get32(const std::uint8_t* a_p)
{
    return static_cast<std::uint32_t>(a_p[0]) | (static_cast<std::uint32_t>(a_p[1]) << 8) |
           (static_cast<std::uint32_t>(a_p[2]) << 16) | (static_cast<std::uint32_t>(a_p[3]) << 24);
}

inline void Put16(std::uint8_t* a_p, std::uint16_t a_Value)
{
    a_p[0] = static_cast<std::uint8_t>(a_Value);
    a_p[1] = static_cast<std::uint8_t>(a_Value >> 8);
}

inline void Put32(std::uint8_t* a_p, std::uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_p[i] = static_cast<std::uint8_t>(a_Value >> (8 * i));
}

}  // namespace LittleEndian
