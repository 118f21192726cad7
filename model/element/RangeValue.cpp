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
    // Signed words reach down to -2147483648 and unsigned double words up to
    // 4294967295; what lies beyond keeps the nearest end instead of an
    // undefined conversion.
    if (std::isnan(a_Value))
        return 0;
    const double truncated = std::trunc(a_Value);
    if (truncated <= -2147483648.0)
        return 0x80000000u;
    if (truncated >= 4294967295.0)
        return 0xFFFFFFFFu;
    return quint32(qint64(truncated));
}

void AppendRangeValues(QByteArray& a_Image, int a_DataType, double a_Upper, double a_Lower)
{
    AppendDWord(a_Image, RangeValueBits(a_Upper, a_DataType));
    AppendDWord(a_Image, RangeValueBits(a_Lower, a_DataType));
}
