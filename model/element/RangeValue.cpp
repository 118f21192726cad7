#include "model/element/RangeValue.h"

#include "model/compiler/ByteArrayWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr quint32 kThreeDataWords = 3;
constexpr int kDataTypeShift = 8;
constexpr quint32 kDataTypeMask = 0xF;
constexpr quint32 kDoubleWordBit = 1u << 18;
// What an out-of-range conversion gave on the panel's original tool chain.
constexpr quint32 kIndefiniteInteger = 0x80000000u;

}  // namespace

quint32 RangeFormatWord(int a_DataType, int a_DataWidth)
{
    quint32 word = kThreeDataWords | ((quint32(a_DataType) & kDataTypeMask) << kDataTypeShift);
    if (a_DataWidth == kDataDWord)
        word |= kDoubleWordBit;
    return word;
}

quint32 RangeValueBits(double a_Value, int a_DataType)
{
    if (a_DataType == kDataFloat || a_DataType == kDataDouble) {
        // A double beyond the single's range has no defined conversion: it keeps to the largest single.
        const double limit = std::numeric_limits<float>::max();
        return std::bit_cast<quint32>(std::isnan(a_Value) ? std::numeric_limits<float>::quiet_NaN()
                                                          : float(std::clamp(a_Value, -limit, limit)));
    }
    // Through 64 bits, so that an unsigned double word's 4294967295 keeps its bits.
    const double truncated = std::trunc(a_Value);
    if (!(truncated >= -9.2e18 && truncated <= 9.2e18))
        return kIndefiniteInteger;
    return quint32(qint64(truncated));
}

void AppendRangeValues(QByteArray& a_Image, int a_DataType, double a_Upper, double a_Lower)
{
    AppendDWord(a_Image, RangeValueBits(a_Upper, a_DataType));
    AppendDWord(a_Image, RangeValueBits(a_Lower, a_DataType));
}
