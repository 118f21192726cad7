#pragma once
// Projects store Windows face names (宋体, Microsoft Sans Serif, ...). They
// are kept as they are; for rendering each one stands for one of the pinned
// Debian faces, so the glyphs are the same on every machine. Without this
// table fontconfig would answer 宋体 with whatever it likes.
#include <QString>
#include <QStringList>

namespace FontSubstitution {

inline const QString kCjkFamily = QStringLiteral("WenQuanYi Zen Hei Sharp");
inline const QString kSansFamily = QStringLiteral("DejaVu Sans");
inline const QString kSerifFamily = QStringLiteral("DejaVu Serif");
inline const QString kMonoFamily = QStringLiteral("DejaVu Sans Mono");

// The families to render a_Face with, the pinned substitute first and a
// fallback for the characters it lacks after it. A face that is not in the
// table is rendered with itself when the system has it, else with the CJK
// substitute when its name holds characters beyond Latin-1, else with the
// Latin one.
QStringList FamiliesFor(const QString& a_Face);
// The Windows faces of the table (in table order) whose substitute is a
// family in a_AvailableFamilies, under their Chinese names (宋体) when
// a_bChineseNames, else under their English names (SimSun), as a Windows
// system of that language lists them. Both names render alike.
QStringList WindowsFacesServedBy(const QStringList& a_AvailableFamilies, bool a_bChineseNames);

// The names under which the Windows font of a_Face is listed (its English
// name, then its Chinese name where it has one), as that font's own name
// table gives them; empty for a face that is not in the table.
QStringList WindowsNamesOf(const QString& a_Face);

// True for the families of the pinned font files.
bool IsPinnedFamily(const QString& a_Family);

// True when the process has a QGuiApplication: fonts, font lists and text
// drawing need its font database (without one Qt aborts the process).
bool HasFontDatabase();

// Registers the pinned font files (Debian paths) with the application once,
// so that the faces come from those files and not from whatever fontconfig
// finds. Needs a QGuiApplication; returns false when a file is missing.
bool LoadPinnedFonts();
// What rendering a face needs: nothing when the system's font list holds
// every pinned file already (the faces come from those files), else
// LoadPinnedFonts. True when the pinned faces are there.
bool UsePinnedFonts();

}  // namespace FontSubstitution
