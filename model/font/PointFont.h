#pragma once
// A font made by point size for the 96 dpi display, as the system makes its
// fonts: the stored face name is kept as it is, the pixels come from the
// pinned face it stands for (FontSubstitution.h).
#include <QFont>
#include <QString>

#include <optional>

class CPointFont {
public:
    // Faces are cut to this many characters, as the platform's font records do.
    static constexpr int kMaxFaceLength = 32;

    // a_TenthsOfPoint > 0 and a non-empty face; false otherwise (and the font
    // is released).
    bool Create(int a_TenthsOfPoint, const QString& a_Face);
    void Release();

    // The em height in pixels of a size in tenths of a point at 96 dpi,
    // halves rounded up, never below 1; and the largest size whose em is
    // a_Pixels or fewer (a_Pixels >= 1).
    static int EmPixels(int a_TenthsOfPoint);
    static int LastTenthsWithEm(int a_Pixels);

    bool IsValid() const { return m_TenthsOfPoint > 0; }
    int GetTenthsOfPoint() const { return m_TenthsOfPoint; }
    // The face as asked for (cut), not the substitute.
    const QString& GetFace() const { return m_Face; }
    // The em height in pixels: tenths of a point at 96 dpi, halves rounded up.
    int GetPixelSize() const { return GetFont().pixelSize(); }
    // A font never created is the application's default one.
    const QFont& GetFont() const;

private:
    int m_TenthsOfPoint = 0;
    QString m_Face;
    // Made when first asked for: a default QFont takes the application font
    // under Qt's lock, and most holders (every text of a project) never ask.
    mutable std::optional<QFont> m_Font;
};
