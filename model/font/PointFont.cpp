#include "model/font/PointFont.h"

#include "model/font/FontSubstitution.h"

// Rounded as the platform's MulDiv (halves away from zero).
int CPointFont::EmPixels(int a_TenthsOfPoint)
{
    const qint64 pixels = (qint64(a_TenthsOfPoint) * 96 + 360) / 720;
    return int(qBound(qint64(1), pixels, qint64(0x7FFF)));
}

int CPointFont::LastTenthsWithEm(int a_Pixels)
{
    // (t * 96 + 360) / 720 <= a_Pixels  <=>  t * 96 < 720 * a_Pixels + 360
    return int((qint64(a_Pixels) * 720 + 359) / 96);
}

bool CPointFont::Create(int a_TenthsOfPoint, const QString& a_Face)
{
    Release();
    const QString face = a_Face.left(kMaxFaceLength);
    if (a_TenthsOfPoint <= 0 || face.isEmpty())
        return false;
    m_TenthsOfPoint = a_TenthsOfPoint;
    m_Face = face;
    m_Font.emplace();
    m_Font->setFamilies(FontSubstitution::FamiliesFor(face));
    m_Font->setPixelSize(EmPixels(a_TenthsOfPoint));
    m_Font->setWeight(QFont::Normal);
    m_Font->setStyle(QFont::StyleNormal);
    // 1-bit output must not depend on the host's rendering settings.
    m_Font->setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    m_Font->setHintingPreference(QFont::PreferFullHinting);
    m_Font->setKerning(false);
    return true;
}

void CPointFont::Release()
{
    m_TenthsOfPoint = 0;
    m_Face.clear();
    m_Font.reset();
}

const QFont& CPointFont::GetFont() const
{
    if (!m_Font)
        m_Font.emplace();
    return *m_Font;
}
