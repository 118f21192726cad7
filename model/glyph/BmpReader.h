#pragma once
// Reads a 1-bit Windows BMP file into the image's row format: the file's
// rows (bottom to top) become rows top to bottom, the first (width + 7) / 8
// bytes of each row are taken with their bit order reversed and inverted, so
// the palette's first colour (normally black) becomes a set bit and the
// filler bits after the last pixel come along as they are in the file.
//
// The file is not trusted: short headers, data past the end of the file, an
// image size that does not cover the rows and sizes beyond 65535 pixels are
// refused as not a BMP file. An image size of 0 is taken from the width, and
// a negative height is a file whose rows run top to bottom.
#include "model/glyph/MonoBitmap.h"

#include <QString>

enum class EBmpError {
    None,
    CannotOpen,
    NotBmp,          // not "BM", or a damaged file
    NotSingleColor,  // bit count not 1
};

EBmpError ReadSingleColorBmp(const QString& a_Path, CMonoBitmap& a_Bitmap);
EBmpError ParseSingleColorBmp(const QByteArray& a_File, CMonoBitmap& a_Bitmap);

// The message of the element base's loader for a failure, with the path;
// empty for EBmpError::None.
QString LoadSingleColorBitmapMessage(EBmpError a_Error, const QString& a_Path);
