#pragma once
// What the element tests share: archive bytes of a single record, canvas
// images to draw on, and a component library holding two small lamp pictures
// built byte by byte.
#include "model/session/EditorSession.h"

#include "tests/address/ArchiveRoundTrip.h"
#include "tests/glyph/BmpFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

// 3 x 2 pictures with the two file rows given bottom row first, each padded
// to 4 bytes; palette colour 0 is lit. Read back, every row byte is mirrored
// and inverted.
inline QByteArray ThreeByTwoPicture(int a_BottomRow, int a_TopRow)
{
    CBmpFixture bmp;
    bmp.m_Width = 3;
    bmp.m_Height = 2;
    bmp.m_ImageSize = 8;
    bmp.m_Rows = Bytes({a_BottomRow, 0, 0, 0, a_TopRow, 0, 0, 0});
    return bmp.Build();
}

// Top row lit, off, lit with filler 11111 (0x5F -> 0xFA -> 0x05); bottom row
// off, lit, lit with filler 00000 (0x80 -> 0x01 -> 0xFE).
inline QByteArray StateZeroPicture()
{
    return ThreeByTwoPicture(0x80, 0x5F);
}

// Top row all off (0xE0 -> 0x07 -> 0xF8), bottom row all lit (0x1F -> 0xF8 -> 0x07).
inline QByteArray StateOnePicture()
{
    return ThreeByTwoPicture(0x1F, 0xE0);
}

inline bool WriteBytesToFile(const QString& a_Path, const QByteArray& a_Bytes)
{
    QFile file(a_Path);
    return file.open(QIODevice::WriteOnly) && file.write(a_Bytes) == a_Bytes.size();
}

// A library folder with the round 12-pixel lamp pictures only, selected for
// the test's lifetime; the editor session starts fresh with labels off.
class CLampLibrary {
public:
    CLampLibrary()
    {
        QDir(m_Dir.path()).mkpath(QStringLiteral("component/led"));
        WriteBytesToFile(Path(QStringLiteral("component/led/LED0_0_12.dat")), StateZeroPicture());
        WriteBytesToFile(Path(QStringLiteral("component/led/LED0_1_12.dat")), StateOnePicture());
        qputenv("QV_LIBRARY_DIR", m_Dir.path().toUtf8());
        CEditorSession::Get().SetShowElementLabels(false);
    }
    ~CLampLibrary() { qunsetenv("QV_LIBRARY_DIR"); }
    CLampLibrary(const CLampLibrary&) = delete;
    CLampLibrary& operator=(const CLampLibrary&) = delete;

    QString Path(const QString& a_Relative) const { return m_Dir.path() + u'/' + a_Relative; }

private:
    CScopedEditorSession m_Session;
    QTemporaryDir m_Dir;
};

// A white canvas.
inline QImage Canvas(int a_Width, int a_Height)
{
    QImage canvas(a_Width, a_Height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

inline int CountPixels(const QImage& a_Image, QRgb a_Colour, const QRect& a_Area)
{
    int count = 0;
    for (int y = a_Area.top(); y <= a_Area.bottom(); ++y)
        for (int x = a_Area.left(); x <= a_Area.right(); ++x)
            count += a_Image.pixel(x, y) == a_Colour;
    return count;
}
