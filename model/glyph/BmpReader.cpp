#include "model/glyph/BmpReader.h"

#include "model/util/ValueText.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr quint16 kBmpType = 0x4D42;  // "BM"
constexpr qint64 kMaxPixelBytes = 16 * 1024 * 1024;
constexpr qint64 kMaxSide = 0xFFFF;

template <class T>
T ReadLE(const QByteArray& a_Data, qsizetype a_Offset)
{
    return qFromLittleEndian<T>(a_Data.constData() + a_Offset);
}

}  // namespace

EBmpError ReadSingleColorBmp(const QString& a_Path, CMonoBitmap& a_Bitmap)
{
    a_Bitmap = CMonoBitmap();
    // Only regular files: opening a pipe would wait for a writer, and a
    // device such as /dev/zero never ends.
    if (!QFileInfo(a_Path).isFile())
        return EBmpError::CannotOpen;
    QFile file(a_Path);
    if (!file.open(QIODevice::ReadOnly))
        return EBmpError::CannotOpen;
    // Only the headers and the pixel bytes are needed; a huge file is
    // refused before it is read, and the read itself is bounded.
    constexpr qint64 kMaxFileBytes = kFileHeaderSize + kInfoHeaderSize + 1024 + kMaxPixelBytes;
    if (file.size() > kMaxFileBytes)
        return EBmpError::NotBmp;
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return EBmpError::NotBmp;
    return ParseSingleColorBmp(bytes, a_Bitmap);
}

EBmpError ParseSingleColorBmp(const QByteArray& a_File, CMonoBitmap& a_Bitmap)
{
    a_Bitmap = CMonoBitmap();
    if (a_File.size() < kFileHeaderSize || ReadLE<quint16>(a_File, 0) != kBmpType)
        return EBmpError::NotBmp;
    if (a_File.size() < kFileHeaderSize + kInfoHeaderSize)
        return EBmpError::NotBmp;
    const quint32 bitsOffset = ReadLE<quint32>(a_File, 10);
    const qint32 fileWidth = ReadLE<qint32>(a_File, kFileHeaderSize + 4);
    const qint32 fileHeight = ReadLE<qint32>(a_File, kFileHeaderSize + 8);
    const quint16 bitCount = ReadLE<quint16>(a_File, kFileHeaderSize + 14);
    const quint32 imageSize = ReadLE<quint32>(a_File, kFileHeaderSize + 20);
    if (bitCount != 1)
        return EBmpError::NotSingleColor;

    const qint64 width = fileWidth;
    const qint64 height = fileHeight < 0 ? -qint64(fileHeight) : qint64(fileHeight);
    if (width <= 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return EBmpError::NotBmp;
    const qint64 rowBytes = (width + 7) / 8;
    // The rows of the file are as long as the image size says; without one
    // they are the width padded to 4 bytes, as every writer makes them.
    const qint64 sourceRowBytes = imageSize != 0 ? qint64(imageSize) / height : (width + 31) / 32 * 4;
    const qint64 pixelBytes = sourceRowBytes * height;
    if (sourceRowBytes < rowBytes || pixelBytes > kMaxPixelBytes || bitsOffset > quint64(a_File.size()) ||
        pixelBytes > a_File.size() - qint64(bitsOffset))
        return EBmpError::NotBmp;

    QByteArray bits(rowBytes * height, '\0');
    for (qint64 y = 0; y < height; ++y) {
        const qint64 sourceRow = fileHeight < 0 ? y : height - 1 - y;
        const char* pSource = a_File.constData() + bitsOffset + sourceRow * sourceRowBytes;
        for (qint64 i = 0; i < rowBytes; ++i)
            bits[y * rowBytes + i] = char(quint8(~MirrorBits(quint8(pSource[i]))));
    }
    a_Bitmap = CMonoBitmap::FromBits(int(width), int(height), bits);
    return EBmpError::None;
}

QString LoadSingleColorBitmapMessage(EBmpError a_Error, const QString& a_Path)
{
    switch (a_Error) {
    case EBmpError::None:
        break;
    case EBmpError::CannotOpen:
        return QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Can not open file: %1").arg(a_Path);
    case EBmpError::NotBmp:
        return QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Not bmp file: %1").arg(a_Path);
    case EBmpError::NotSingleColor:
        return QStringLiteral("[CGraphElement::LoadSingleColorBitmap]Not single color bmp file: %1").arg(a_Path);
    }
    return {};
}
