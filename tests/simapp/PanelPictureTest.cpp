// The panel pictures that the build draws: keys exactly on the rectangles the
// window hit-tests, the LCD inside its window, an outline for every row.
#include "simulator/app/PanelPicture.h"
#include "simulator/app/SimApp.h"
#include "simulator/core/lcd/Surface.h"
#include "tests/simapp/SimTestSupport.h"
#include "tests/simimage/SampleImage.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <random>

namespace {

// A channel value from 64 to 128 is neither dark nor light, so a mid grey fails both helpers. A
// pixel has to be clearly one or the other to pass.
bool IsDark(QRgb a_Pixel)
{
    return qRed(a_Pixel) < 64 && qGreen(a_Pixel) < 64 && qBlue(a_Pixel) < 64;
}
bool IsLight(QRgb a_Pixel)
{
    return qRed(a_Pixel) > 128 && qGreen(a_Pixel) > 128 && qBlue(a_Pixel) > 128;
}

// Whether the pixel belongs to a key face (its width x height pixels).
bool InsideAnyKey(const std::array<CKeyRect, kPanelKeyRects>& a_Keys, QPoint a_Pixel)
{
    // Right and bottom bounds are excluded: a face at x 10 with width 20 covers columns 10 to 29.
    // An empty rectangle is skipped and so holds no pixel.
    for (const CKeyRect& k : a_Keys)
        if (!k.IsEmpty() && a_Pixel.x() >= k.x && a_Pixel.x() < k.x + k.width && a_Pixel.y() >= k.y &&
            a_Pixel.y() < k.y + k.height)
            return true;
    return false;
}

// Pairs a picture file with the index of the key layout that must match it.
struct SPanel {
    const char* m_File;
    int m_Layout;
};
// Layout 0 is the numeric keypad, layout 1 the encoder panel with the knob. A picture tested
// against the other index would be compared with the wrong rectangles.
const SPanel kPanels[] = {{"kd2207.bmp", 0}, {"kd2207e.bmp", 1}};

TEST(PanelPictures, KeysLieExactlyOnTheirRectangles)
{
    for (const SPanel& panel : kPanels) {
        CPanelPicture picture;
        ASSERT_TRUE(picture.Load(SimProgramDir(), panel.m_File, GetLcdGeometry(0))) << panel.m_File;
        const QImage& image = picture.GetImage();
        const auto& keys = GetKeyLayout(panel.m_Layout);
        // Stops before index 31, because rectangle 32 is the round knob of layout 1 and has no
        // straight edges to probe. Messages print i + 1, the key number used elsewhere.
        for (int i = 0; i < 31; ++i) {
            const CKeyRect& k = keys[i];
            // A layout leaves the rectangles of keys it lacks empty, for example index 9 in layout
            // 1.
            if (k.IsEmpty())
                continue;
            // The middle of each edge is probed, well away from the corners.
            const int midX = k.x + k.width / 2, midY = k.y + k.height / 2;
            // Each edge's middle pixel is the key's dark rim; the pixel beyond it is the light face.
            const struct {
                // For a key at x 10 with width 20 the right rim is column 29 and the pixel beyond
                // it column 30, so a drawing that is one pixel off fails one of the two checks.
                QPoint m_Rim, m_Beyond;
            } edges[] = {
                {{midX, k.y}, {midX, k.y - 1}},
                {{midX, k.y + k.height - 1}, {midX, k.y + k.height}},
                {{k.x, midY}, {k.x - 1, midY}},
                {{k.x + k.width - 1, midY}, {k.x + k.width, midY}},
            };
            for (const auto& e : edges) {
                EXPECT_TRUE(IsDark(image.pixel(e.m_Rim))) << panel.m_File << " key " << i + 1;
                // Keys 2-5 touch: beyond a shared edge lies the neighbour's rim.
                if (!InsideAnyKey(keys, e.m_Beyond)) {
                    EXPECT_TRUE(IsLight(image.pixel(e.m_Beyond))) << panel.m_File << " key " << i + 1;
                }
            }
        }
        if (panel.m_Layout == 1) {
            // The knob: a dark ring touching the top of rectangle 32.
            const CKeyRect& knob = keys[31];
            // Probed in the middle column, where a circle reaches the top of its square, and one
            // row inside it.
            EXPECT_TRUE(IsDark(image.pixel(knob.x + knob.width / 2, knob.y + 1)));
            EXPECT_TRUE(IsLight(image.pixel(knob.x + knob.width / 2, knob.y - 1)));
        }
    }
}

TEST(PanelPictures, LcdSitsInsideItsWindow)
{
    for (const SPanel& panel : kPanels) {
        CPanelPicture picture;
        ASSERT_TRUE(picture.Load(SimProgramDir(), panel.m_File, GetLcdGeometry(0)));
        const QRect lcd = picture.GetLcdRect();
        // The 192 x 64 LCD is drawn at double size, 384 x 128. With 375 picture rows the top is
        // 375 - 138 - 128 = 109, which leaves 138 rows below the LCD.
        EXPECT_EQ(lcd, QRect(93, picture.GetHeight() - 138 - 128, 384, 128));
        // QRect::right() and bottom() name the last pixel inside, so adding 1 gives the first
        // pixel outside, here column 477 on the right.
        const QImage& image = picture.GetImage();
        // A dark bezel right around the LCD, the light face further out.
        for (const QPoint& p : {QPoint(lcd.left() - 1, lcd.center().y()), QPoint(lcd.right() + 1, lcd.center().y()),
                                QPoint(lcd.center().x(), lcd.top() - 1), QPoint(lcd.center().x(), lcd.bottom() + 1)})
            EXPECT_TRUE(IsDark(image.pixel(p))) << panel.m_File;
        // Columns 73 and 496 have to lie past the bezel, so the bezel must be narrower than 20
        // pixels on both sides.
        EXPECT_TRUE(IsLight(image.pixel(lcd.left() - 20, lcd.center().y())));
        EXPECT_TRUE(IsLight(image.pixel(lcd.right() + 20, lcd.center().y())));
    }
}

TEST(PanelPictures, OutlineFindsTheRimInEveryRow)
{
    for (const SPanel& panel : kPanels) {
        CPanelPicture picture;
        ASSERT_TRUE(picture.Load(SimProgramDir(), panel.m_File, GetLcdGeometry(0)));
        const QPolygon outline = picture.BuildOutline();
        // Two points per row: the left edge from top to bottom, then the right edge from bottom to
        // top, which closes the polygon without crossing itself.
        ASSERT_EQ(outline.size(), 2 * picture.GetHeight());
        for (int row = 0; row < picture.GetHeight(); ++row) {
            EXPECT_EQ(outline[row].y(), row);
            EXPECT_LT(outline[row].x(), 30) << "row " << row;
            // With 375 rows, row 0 pairs point 0 with point 749. The right point must mirror the
            // left one: in a picture 720 wide, a left x of 12 needs a right x of 707.
            EXPECT_EQ(outline[2 * picture.GetHeight() - 1 - row].x(), picture.GetWidth() - 1 - outline[row].x());
        }
        // Rounded corners: the first row starts further in than the middle rows.
        EXPECT_GT(outline[0].x(), outline[picture.GetHeight() / 2].x());
    }
}

TEST(PanelPictures, ToolDrawsTheSameBytesEveryTime)
{
    // The tool draws into its own folder, so the pictures of the build stay untouched and can
    // serve as the reference.
    QTemporaryDir dir;
    QProcess tool;
    tool.start(QStringLiteral(QV_BINARY_DIR "/tools/panelpics/panelpics"), {dir.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    for (const SPanel& panel : kPanels) {
        QFile fresh(dir.filePath(panel.m_File)), built(QDir(SimProgramDir()).filePath(panel.m_File));
        ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly));
        const QByteArray bytes = fresh.readAll();
        EXPECT_EQ(bytes, built.readAll()) << panel.m_File;
        // 24-bit BMP, 720 x 375, rows of 2160 bytes right behind the 54 header bytes.
        ASSERT_EQ(bytes.size(), 54 + 2160 * 375);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        // Byte 28 is the low byte of the bit count: 14 bytes of file header, then offset 14 in the
        // info header.
        EXPECT_EQ(static_cast<uchar>(bytes[28]), 24);
    }
}

TEST(PanelPictures, DamagedPicturesNeverCrash)
{
    QFile source(QDir(SimProgramDir()).filePath("kd2207e.bmp"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray original = source.readAll();
    QTemporaryDir dir;
    // The fixed seed gives the same 120 damaged files in every run, so a failing round can be
    // repeated.
    std::mt19937 random(375);
    CSurface frame;
    frame.Create(192, 64);
    int loaded = 0;
    for (int round = 0; round < 120; ++round) {
        QByteArray bytes = original;
        // Damage the headers, sometimes the length.
        for (int i = 0; i < 3; ++i)
            bytes[static_cast<int>(random() % 54)] = static_cast<char>(random() % 256);
        // Every fifth round, 24 in all, also shortens the file. The new length is below the old
        // one and may be 0.
        if (round % 5 == 0)
            bytes.truncate(static_cast<int>(random() % bytes.size()));
        QFile file(dir.filePath("p.bmp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        CPanelPicture picture;
        // Refusing a damaged picture is a valid result. One that is accepted must still give an
        // outline, an LCD image of full size and an LCD rectangle within its bounds, whatever size
        // the header now claims.
        if (picture.Load(dir.path(), "p.bmp", GetLcdGeometry(0))) {
            ++loaded;
            picture.BuildOutline();
            EXPECT_EQ(picture.RenderLcd(frame, true).size(), QSize(384, 128));
            EXPECT_TRUE(QRect(0, 0, picture.GetWidth(), picture.GetHeight()).contains(picture.GetLcdRect()));
        }
    }
    // Without a single accepted picture the checks inside the loop would never have run.
    EXPECT_GT(loaded, 0) << "damage to unread header fields keeps the picture";
}

// Draws a test pattern on the LCD and saves the window (outside the outline
// shown magenta) beside the tests, to look at by eye.
TEST(PanelPictures, WindowShotWithTestPattern)
{
    QTemporaryDir dir;
    const QString image = WriteFile(dir, QStringLiteral("demo.bin~"), BuildSampleImage().m_Bytes);
    for (const SPanel& panel : kPanels) {
        CRecordingPrompt prompt;
        CSimApp app(prompt);
        // The model is the layout index plus one and the flag word is the index itself, so each
        // picture opens with its own keys.
        ASSERT_TRUE(
            app.Start({QString::number(panel.m_Layout + 1), image, QString::number(panel.m_Layout), panel.m_File},
                      SimProgramDir()));
        CSurface& frame = app.GetRuntime().GetFrame();
        frame.DrawRect(frame.GetRect(), true, 1);
        frame.DrawLine({0, 0}, {191, 63}, true);
        frame.DrawLine({0, 63}, {191, 0}, true);
        // A checkerboard of single pixels shows at once whether the doubling keeps neighbouring
        // pixels apart.
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 20; ++x)
                frame.SetPixel(x, y, (x + y) % 2);
        frame.DrawText("QVGui 0123456789", CLcdRect(40, 28, 191, 40), false);
        // The ten status characters ("超时数值无效组态错误" in GB2312) under it.
        frame.DrawText("\xB3\xAC\xCA\xB1\xCA\xFD\xD6\xB5\xCE\xDE \xD0\xA7\xD7\xE9\xCC\xAC\xB4\xED\xCE\xF3",
                       CLcdRect(30, 46, 191, 62), false);
        // In a 32-bit format setPixel takes a colour, whereas in a palette format it would take an
        // index.
        QImage shot = app.GetWindow()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRegion mask = app.GetWindow()->mask();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!mask.contains(QPoint(x, y)))
                    shot.setPixel(x, y, qRgb(255, 0, 255));
        // Saved in the build tree and not in the temporary folder, which is deleted at the end of
        // the test.
        const QString path = QStringLiteral(QV_BINARY_DIR "/tests/simapp_%1.png").arg(panel.m_File);
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }
}

}  // namespace
