#pragma once

#include "simulator/core/runtime/PanelModel.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>

class CSurface;

// The picture of the panel: a 24-bit uncompressed BMP beside the program,
// with the LCD drawn into it at twice its resolution.
class CPanelPicture {
public:
    // Pictures larger than this are refused (the shipped ones are 720 x 375).
    static constexpr int kMaxSide = 4096;

    // LCD colours: a set pixel, a clear pixel with the backlight on and off.
    static constexpr QRgb kPixelSet = qRgb(32, 32, 32);
    static constexpr QRgb kPixelClearLit = qRgb(84, 188, 13);
    static constexpr QRgb kPixelClearDark = qRgb(64, 64, 64);

    // Loads a_Name from a_Dir. Only a plain file name is accepted (no path from
    // outside is opened), the file must be a 24-bit uncompressed bottom-up BMP
    // and the doubled LCD must lie inside it. False leaves the picture empty.
    bool Load(const QString& a_Dir, const QString& a_Name, const CLcdGeometry& a_Lcd);

    bool IsLoaded() const { return !m_Image.isNull(); }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // The picture as shown (top row first), without the LCD.
    const QImage& GetImage() const { return m_Image; }

    // Where the doubled LCD lies in the shown picture. The LCD's y counts rows
    // in the file's order, from the bottom edge of the bottom-up picture.
    QRect GetLcdRect() const;

    // The window's outline: per row the first dark pixel of the left half and
    // its mirror, left side down and right side up (a row without one gives
    // (0,0) twice). Rows are taken top first, as the picture is shown.
    QPolygon BuildOutline() const;

    // The doubled LCD frame in the LCD colours.
    QImage RenderLcd(const CSurface& a_Frame, bool a_Backlight) const;

    static bool IsPlainFileName(const QString& a_Name);

private:
    bool Parse(const QByteArray& a_File);

    CLcdGeometry m_Lcd;
    int m_Width = 0;
    int m_Height = 0;
    QImage m_Image;
};
