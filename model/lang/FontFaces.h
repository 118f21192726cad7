#pragma once
// The font faces this computer offers per character set, the other full
// names of a face (read from its 'name' table), and finding a face in a list
// whose entries may be written in another language.
#include <QByteArray>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

// The writing system a GDI character set stands for (Any for the default set).
QFontDatabase::WritingSystem WritingSystemOfCharset(quint8 a_Charset);

// Appends the faces of the character set that a_Out does not hold yet: the
// Windows faces whose pinned substitute serves it (under the names a system
// of SystemLocale()'s language shows), then the host's families; with
// a_bTrueTypeOnly only scalable ones. Nothing without a QGuiApplication.
void EnumFontFaces(quint8 a_Charset, QStringList& a_Out, bool a_bTrueTypeOnly);

// The full names (name id 4) of a 'name' table as the system lists them:
// records whose first byte is 0 are skipped, Windows Unicode records are
// UTF-16 big-endian, every other record 8-bit text; at most 254 bytes each;
// with a_bVertical each name gets an '@' in front. Bad offsets end the list.
QStringList ParseFontFullNames(const QByteArray& a_NameTable, bool a_bVertical);
// The full names of the font of a_Face: for a Windows face its names in both
// languages (SimSun, 宋体), then those of the font it is rendered with;
// empty when no font can be made (also without a QGuiApplication).
void GetFontFaceNames(const QString& a_Face, QStringList& a_Out);

// The first entry that begins with a_Face (without case), else the first of
// the face's other full names that an entry begins with; -1 when none.
int FindFontIndex(const QStringList& a_Entries, const QString& a_Face);
// FindFontIndex, else 0.
int SelectFontIndex(const QStringList& a_Entries, const QString& a_Face);
// FindFontIndex for a_Face, else for a_SecondFace, else 0.
int SelectFontIndexWithFallback(const QStringList& a_Entries, const QString& a_Face, const QString& a_SecondFace);
