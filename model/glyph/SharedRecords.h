#pragma once
// The shared resource records of the image, each written once per compile
// and found again by its key (CCompileContext's two dictionaries):
//
//     bitmap, tag 1          BYTE 1; WORD width; WORD height; rows
//     glyph, tag 7           BYTE 7; BYTE width; BYTE height; rows
//     text resource, tag 6   BYTE 6; DWORD offset of the character table
//     character table        BYTE n; n DWORD offsets of glyph records (0: none)
//
// Rows are top to bottom, (width + 7) / 8 bytes each, the leftmost pixel in
// bit 0. Records start wherever the image ends. Every operation returns the
// record's offset, or 0 when nothing could be made (then nothing is written).
// The element base's Add operations are these.
#include "model/glyph/BuiltinFont.h"

#include <QString>

class CCompileContext;

namespace SharedRecords {

// A character table counts its characters in one byte.
inline constexpr int kMaxTableChars = 255;

// Keys, as the dictionaries hold them. Paths keep their case: on this system
// two paths that differ in case are two files.
QString BitmapFileKey(const QString& a_Path);
QString BitmapFileAsCharKey(const QString& a_Path);
QString CharKey(char16_t a_Char, const QString& a_Face, int a_PixelSize, EGlyphKind a_Kind);
QString TextKey(const QString& a_Text, const QString& a_Face, int a_PixelSize, EGlyphKind a_Kind);

// Tag-1 bitmap of a 1-bit BMP file.
quint32 AddBitmapFile(CCompileContext& a_Context, const QString& a_Path);
// The same file as a tag-7 glyph; refused (with a message) when it is wider
// or higher than the record's byte can say.
quint32 AddBitmapFileAsChar(CCompileContext& a_Context, const QString& a_Path);
// Tag-7 glyph of one character, from the built-in font when a_Kind gives it
// the size, else from the face.
quint32 AddChar(CCompileContext& a_Context, char16_t a_Char, const QString& a_Face, int a_PixelSize, EGlyphKind a_Kind);
// Tag-6 text resource over the text's character table; 0 for an empty text.
quint32 AddText(CCompileContext& a_Context, const QString& a_Text, const QString& a_Face, int a_PixelSize,
                EGlyphKind a_Kind);
// Character table of the text's glyphs (UTF-16 units, in order); 0 for an
// empty text. Longer texts are cut at kMaxTableChars with a message.
quint32 AddCharTable(CCompileContext& a_Context, const QString& a_Text, const QString& a_Face, int a_PixelSize,
                     EGlyphKind a_Kind);

}  // namespace SharedRecords
