/*
 * Loads a 24-bit BMP of the panel and renders the LCD contents at double size to go with it. Load
 * clears the object, checks the name, the headers and the LCD's position, and only then stores the
 * geometry and has Parse turn the rows into m_Image. The LCD rectangle, the outline and the
 * rendered frame are derived from that state, so they need a successful Load first.
 */
#include "simulator/app/PanelPicture.h"

#include "format/LittleEndian.h"
#include "simulator/core/lcd/Surface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kFileHeaderLength = 14;
constexpr int kInfoHeaderLength = 40;
// The pixel rows are read from byte 54, straight after the two headers.
constexpr int kRowsOffset = kFileHeaderLength + kInfoHeaderLength;

// Header fields; the caller has checked that the header is there.
std::uint16_t Le16(const QByteArray& a_Bytes, int a_At)
{
    return LittleEndian::Get16(reinterpret_cast<const std::uint8_t*>(a_Bytes.constData()) + a_At);
}

// Signed, because a BMP marks top-down rows by a negative height, which Load then refuses.
std::int32_t Le32(const QByteArray& a_Bytes, int a_At)
{
    return static_cast<std::int32_t>(
        LittleEndian::Get32(reinterpret_cast<const std::uint8_t*>(a_Bytes.constData()) + a_At));
}

int StrideOf(int a_Width)
{
    // Rows are padded to 4 bytes: width 5 needs 15 bytes, (120 + 31) / 8 = 18, and clearing the
    // low two bits gives 16.
    return ((a_Width * 24 + 31) / 8) & ~3;
}

}  // namespace

bool CPanelPicture::IsPlainFileName(const QString& a_Name)
{
    // Separators and the dot names are refused because filePath would follow them out of a_Dir.
    return !a_Name.isEmpty() && a_Name != QLatin1String(".") && a_Name != QLatin1String("..") &&
           !a_Name.contains(QLatin1Char('/')) && !a_Name.contains(QLatin1Char('\\')) && !a_Name.contains(QChar(0));
}

bool CPanelPicture::Load(const QString& a_Dir, const QString& a_Name, const CLcdGeometry& a_Lcd)
{
    *this = CPanelPicture();
    if (!IsPlainFileName(a_Name))
        return false;
    const QString path = QDir(a_Dir).filePath(a_Name);
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.read(kRowsOffset);
    // The length is tested first, as the header reads below reach byte 33.
    if (bytes.size() < kRowsOffset || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::int32_t width = Le32(bytes, 18);
    const std::int32_t height = Le32(bytes, 22);
    // Only 24-bit uncompressed, bottom-up pictures of a sane size.
    if (Le16(bytes, 28) != 24 || Le32(bytes, 30) != 0 || width < 1 || width > kMaxSide || height < 1 ||
        height > kMaxSide)
        return false;
    // Both sides are already limited by kMaxSide, so the header cannot ask for an unbounded read.
    const qint64 rowBytes = static_cast<qint64>(StrideOf(width)) * height;
    bytes += file.read(rowBytes);
    if (bytes.size() < kRowsOffset + rowBytes)
        return false;

    // The doubled LCD must lie inside the picture.
    if (a_Lcd.x < 0 || a_Lcd.y < 0 || a_Lcd.width < 0 || a_Lcd.height < 0 || a_Lcd.width > 320 || a_Lcd.height > 240 ||
        a_Lcd.x + 2 * a_Lcd.width > width || a_Lcd.y + 2 * a_Lcd.height > height)
        return false;

    // The size is stored before the call because Parse takes it from the members.
    m_Lcd = a_Lcd;
    m_Width = width;
    m_Height = height;
    return Parse(bytes);
}

bool CPanelPicture::Parse(const QByteArray& a_File)
{
    const int stride = StrideOf(m_Width);
    QImage image(m_Width, m_Height, QImage::Format_RGB32);
    // QImage is null when its memory cannot be allocated, and then has no scan lines to write to.
    if (image.isNull())
        return false;
    for (int row = 0; row < m_Height; ++row) {
        // Stored rows run from the bottom edge up.
        const uchar* source = reinterpret_cast<const uchar*>(a_File.constData()) + kRowsOffset +
                              static_cast<qsizetype>(m_Height - 1 - row) * stride;
        QRgb* dest = reinterpret_cast<QRgb*>(image.scanLine(row));
        // BMP stores a pixel as blue, green, red, hence the descending indexes.
        for (int x = 0; x < m_Width; ++x)
            dest[x] = qRgb(source[3 * x + 2], source[3 * x + 1], source[3 * x]);
    }
    m_Image = image;
    return true;
}

QRect CPanelPicture::GetLcdRect() const
{
    const int width = 2 * m_Lcd.width;
    const int height = 2 * m_Lcd.height;
    // m_Lcd.y counts from the bottom edge, QRect from the top: in a picture 400 high, a 64-dot LCD
    // at y 50 has its top at 400 - 50 - 128 = 222.
    return QRect(m_Lcd.x, m_Height - m_Lcd.y - height, width, height);
}

// Takes the panel as mirror-symmetric: only the left half of a row is scanned, and its first dark
// pixel sets both edges. The points run down the left side and back up the right, which makes one
// closed loop.
QPolygon CPanelPicture::BuildOutline() const
{
    QPolygon left(m_Height);
    QPolygon right(m_Height);
    for (int row = 0; row < m_Height; ++row) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(m_Image.constScanLine(row));
        // A row without a dark pixel in its left half keeps this point for both edges.
        left[row] = right[row] = QPoint(0, 0);
        for (int x = 0; x < m_Width / 2; ++x) {
            const QRgb p = pixels[x];
            // Dark means that all three channels are below 128, so a saturated red does not count.
            if (qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128) {
                left[row] = QPoint(x, row);
                // In a picture 300 wide, a left edge at 12 puts the right one at 287.
                right[row] = QPoint(m_Width - x - 1, row);
                break;
            }
        }
    }
    QPolygon outline = left;
    for (int row = m_Height - 1; row >= 0; --row)
        outline << right[row];
    return outline;
}

QImage CPanelPicture::RenderLcd(const CSurface& a_Frame, bool a_Backlight) const
{
    const int width = m_Lcd.width;
    const int height = m_Lcd.height;
    QImage lcd(2 * width, 2 * height, QImage::Format_RGB32);
    // The backlight changes only the clear dots; set dots look the same either way.
    const QRgb clear = a_Backlight ? kPixelClearLit : kPixelClearDark;
    for (int y = 0; y < height; ++y) {
        QRgb* upper = reinterpret_cast<QRgb*>(lcd.scanLine(2 * y));
        QRgb* lower = reinterpret_cast<QRgb*>(lcd.scanLine(2 * y + 1));
        for (int x = 0; x < width; ++x) {
            const QRgb colour = a_Frame.GetPixel(x, y) ? kPixelSet : clear;
            // One dot fills a 2 by 2 block: dot (3, 5) covers columns 6 and 7 of rows 10 and 11.
            upper[2 * x] = upper[2 * x + 1] = lower[2 * x] = lower[2 * x + 1] = colour;
        }
    }
    return lcd;
}
