/*
 * Formats and parses values by data mode and flips the bits of byte buffers in place. It works in
 * both directions with the number utilities: parsing calls their data-mode reader, while their
 * formatter calls FormatValue here.
 */
#include "model/util/ValueText.h"

#include "model/util/DataMode.h"
#include "model/util/NumberUtils.h"

#include <limits>

QString MakeDigitMask(int a_Mode, qint64 a_Maximum)
{
    const int base = a_Mode == DataMode::Oct ? 8 : a_Mode == DataMode::Hex ? 16 : 10;
    const QChar letter = a_Mode == DataMode::Oct ? u'O' : a_Mode == DataMode::Hex ? u'H' : u'D';
    // A maximum of zero or less still gets one letter. For 255 in HEX the place 16 is reached and
    // 256 is not, giving "HH".
    int digits = 1;
    if (a_Maximum > 0) {
        const quint64 maximum = quint64(a_Maximum);
        for (quint64 place = quint64(base); maximum >= place; place *= quint64(base)) {
            ++digits;
            // Stops before the multiplication overflows. In HEX the place 2^60 would otherwise
            // wrap to 0, and the loop would never end.
            if (place > std::numeric_limits<quint64>::max() / quint64(base))
                break;
        }
    }
    return QString(digits, letter);
}

QString FormatValue(qint64 a_Value, int a_Mode)
{
    // Only the low 32 bits are shown: -1 gives "4294967295" in DEC and "-1" in DEC_SIGN.
    const quint32 low = quint32(a_Value);
    switch (a_Mode) {
    case DataMode::Oct:
        return QString::number(low, 8);
    case DataMode::Dec:
        return QString::number(low);
    case DataMode::Hex:
        return QString::number(low, 16).toUpper();
    case DataMode::DecSign:
        return QString::number(qint32(low));
    default:
        return QString();
    }
}

qint64 ParseValue(const QString& a_Text, int a_Mode)
{
    const qint64 value = ParseByDataMode(a_Text, a_Mode);
    // The reader answers FFFFFFFF also for every larger text; neither may pass a range check.
    if (a_Mode == DataMode::Hex && value == std::numeric_limits<quint32>::max())
        return qint64(1) << 32;
    return value;
}

quint8 MirrorBits(quint8 a_Byte)
{
    quint8 mirrored = 0;
    // Bit 0 trades places with bit 7 and so on: 0x13 becomes 0xC8. Mirroring twice restores the
    // byte.
    for (int bit = 0; bit < 8; ++bit) {
        if (a_Byte & (1u << bit))
            mirrored |= quint8(0x80u >> bit);
    }
    return mirrored;
}

void MirrorBitsInBuffer(quint8* a_Buffer, qsizetype a_Length)
{
    for (qsizetype i = 0; i < a_Length; ++i)
        a_Buffer[i] = MirrorBits(a_Buffer[i]);
}

quint8 InvertByte(quint8 a_Byte)
{
    return quint8(~a_Byte);
}

void InvertBytes(quint8* a_Buffer, qsizetype a_Length)
{
    for (qsizetype i = 0; i < a_Length; ++i)
        a_Buffer[i] = InvertByte(a_Buffer[i]);
}
