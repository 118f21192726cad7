// The 1-bit BMP reader on arbitrary bytes.
#include "model/glyph/BmpReader.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_Data, std::size_t a_Size)
{
    const QByteArray file(reinterpret_cast<const char*>(a_Data), static_cast<qsizetype>(a_Size));
    CMonoBitmap bitmap;
    ParseSingleColorBmp(file, bitmap);
    return 0;
}
