#include "format/ImageLayout.h"

namespace ImageLayout {

std::uint32_t ContentSum(const std::uint8_t* a_Image, std::size_t a_Size)
{
    std::uint32_t sum = 0;
    for (std::size_t i = kHeaderLength; i < a_Size; ++i)
        sum += a_Image[i];
    return sum;
}

}  // namespace ImageLayout
