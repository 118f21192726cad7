// Draws the panel pictures that the simulator shows: 24-bit BMP files with the
// panel's face, the LCD window and the keys placed exactly on the key
// rectangles the simulator hit-tests. Pure integer drawing, so every build
// writes the same bytes.
//
//   panelpics <output folder>

#include "simulator/core/runtime/PanelModel.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Paints each panel picture in memory and saves it as a BMP of this fixed size. For every entry of
// its table, main makes a fresh CCanvas, has DrawPanel paint it and calls WriteBmp. Painting goes
// from back to front without blending, so the order of the calls decides what stays visible. The
// LCD and key rectangles come from GetLcdGeometry and GetKeyLayout, so the drawing follows any
// change made there.
constexpr int kWidth = 720;
constexpr int kHeight = 375;

struct SRgb {
    std::uint8_t r, g, b;
};

// Also the colour a new canvas starts with, so it remains in the corners that the rounded rim
// leaves out.
constexpr SRgb kOutside{255, 255, 255};
constexpr SRgb kRim{38, 40, 46};
constexpr SRgb kBezel{46, 48, 54};
constexpr SRgb kBezelEdge{24, 25, 28};
constexpr SRgb kLcdOff{64, 64, 64};
constexpr SRgb kKeyEdge{28, 30, 36};
constexpr SRgb kFunctionKey{72, 84, 104};
constexpr SRgb kFunctionLight{112, 124, 146};
constexpr SRgb kFunctionShade{50, 58, 74};
constexpr SRgb kPadKey{226, 226, 220};
constexpr SRgb kPadLight{246, 246, 242};
constexpr SRgb kPadShade{180, 180, 174};
constexpr SRgb kLabelDark{30, 32, 38};
constexpr SRgb kLabelLight{240, 242, 246};
constexpr SRgb kKnobRing{34, 36, 40};
constexpr SRgb kKnobFace{150, 154, 160};

// 5 x 7 capitals, digits and a few signs for the labels; bit 4 is the left column.
const std::map<char, std::array<std::uint8_t, 7>> kGlyphs = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

// Whether (x, y) of a w x h rectangle lies inside its corners of radius r.
bool InsideRounded(int a_X, int a_Y, int a_W, int a_H, int a_R)
{
    // Within a_R of an edge, the distance is measured from the corner's centre; elsewhere the
    // point is its own centre and passes with distance 0. With w = h = 40 and r = 4, (0, 0) is
    // measured from (4, 4): 16 + 16 = 32 exceeds 16, so it is outside, while (2, 1) gives 4 + 9 =
    // 13 and is inside. The -1 keeps the far side symmetrical: 39 lies 4 from 35, as 0 does from
    // 4.
    const int cx = a_X < a_R ? a_R : (a_X >= a_W - a_R ? a_W - a_R - 1 : a_X);
    const int cy = a_Y < a_R ? a_R : (a_Y >= a_H - a_R ? a_H - a_R - 1 : a_Y);
    return (a_X - cx) * (a_X - cx) + (a_Y - cy) * (a_Y - cy) <= a_R * a_R;
}

// Pixels are kept row by row with row 0 at the top. Every shape ends in Set, so a later shape
// replaces what it covers.
class CCanvas {
public:
    CCanvas() : m_Pixels(static_cast<std::size_t>(kWidth) * kHeight, kOutside) {}

    void Set(int a_X, int a_Y, SRgb a_Colour)
    {
        // Points off the canvas are dropped, so the shapes may reach over the edge without checks
        // of their own.
        if (a_X >= 0 && a_Y >= 0 && a_X < kWidth && a_Y < kHeight)
            m_Pixels[static_cast<std::size_t>(a_Y) * kWidth + a_X] = a_Colour;
    }

    void Fill(int a_X, int a_Y, int a_W, int a_H, SRgb a_Colour)
    {
        for (int y = a_Y; y < a_Y + a_H; ++y)
            for (int x = a_X; x < a_X + a_W; ++x)
                Set(x, y, a_Colour);
    }

    // A rectangle with corners cut to a_Radius, in one colour or a colour per row.
    template <typename RowColour>
    void FillRoundedRows(int a_X, int a_Y, int a_W, int a_H, int a_Radius, RowColour a_Colour)
    {
        // a_Colour receives the canvas row, not the row within the rectangle; a gradient has to be
        // computed on that basis.
        for (int y = a_Y; y < a_Y + a_H; ++y)
            for (int x = a_X; x < a_X + a_W; ++x)
                if (InsideRounded(x - a_X, y - a_Y, a_W, a_H, a_Radius))
                    Set(x, y, a_Colour(y));
    }
    void FillRounded(int a_X, int a_Y, int a_W, int a_H, int a_Radius, SRgb a_Colour)
    {
        FillRoundedRows(a_X, a_Y, a_W, a_H, a_Radius, [a_Colour](int) { return a_Colour; });
    }

    void FillCircle(int a_Cx, int a_Cy, int a_Radius, SRgb a_Colour)
    {
        // Both ends are included, so the disc is 2 * a_Radius + 1 pixels across: radius 4 gives 9.
        // A negative radius draws nothing.
        for (int y = a_Cy - a_Radius; y <= a_Cy + a_Radius; ++y)
            for (int x = a_Cx - a_Radius; x <= a_Cx + a_Radius; ++x)
                if ((x - a_Cx) * (x - a_Cx) + (y - a_Cy) * (y - a_Cy) <= a_Radius * a_Radius)
                    Set(x, y, a_Colour);
    }

    // A triangle pointing a_Direction (0 up, 1 down, 2 left, 3 right) centred at (cx, cy).
    void FillArrow(int a_Cx, int a_Cy, int a_Size, int a_Direction, SRgb a_Colour)
    {
        // i counts lines from the tip, and line i is 2 * i + 1 pixels wide, so size 12 ends in a
        // base of 23.
        for (int i = 0; i < a_Size; ++i)
            for (int j = -i; j <= i; ++j) {
                // Centres the arrow along its axis: size 12 runs from -6 at the tip to 5 at the
                // base. Subtracting it instead of adding it turns the tip to the opposite side.
                const int along = i - a_Size / 2;
                switch (a_Direction) {
                case 0:
                    Set(a_Cx + j, a_Cy + along, a_Colour);
                    break;
                case 1:
                    Set(a_Cx + j, a_Cy - along, a_Colour);
                    break;
                case 2:
                    Set(a_Cx + along, a_Cy + j, a_Colour);
                    break;
                default:
                    Set(a_Cx - along, a_Cy + j, a_Colour);
                    break;
                }
            }
    }

    // Text in the 5 x 7 font, each font pixel a_Scale x a_Scale, centred on (cx, cy).
    void Text(const std::string& a_Text, int a_Cx, int a_Cy, int a_Scale, SRgb a_Colour)
    {
        // Five columns and one empty one per character. The gap after the last character is taken
        // off the width, so three characters at scale 2 measure 3 * 12 - 2 = 34 and start 17 left
        // of the centre.
        const int advance = 6 * a_Scale;
        const int width = static_cast<int>(a_Text.size()) * advance - a_Scale;
        int x0 = a_Cx - width / 2;
        const int y0 = a_Cy - 7 * a_Scale / 2;
        for (char c : a_Text) {
            const auto glyph = kGlyphs.find(c);
            // A character without a glyph draws nothing but still takes up its space.
            if (glyph != kGlyphs.end())
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (glyph->second[row] & (0x10 >> col))
                            Fill(x0 + col * a_Scale, y0 + row * a_Scale, a_Scale, a_Scale, a_Colour);
            x0 += advance;
        }
    }

    // 24-bit BMP, rows bottom-up, each padded to 4 bytes; written to a
    // temporary name first so that a build never leaves half a picture.
    bool WriteBmp(const std::filesystem::path& a_Path) const
    {
        // Rounds up to a multiple of 4. At 720 pixels a row is 2160 bytes and needs no padding, so
        // the resize after each row adds nothing; another width would need it.
        const std::uint32_t stride = (kWidth * 3 + 3) & ~3u;
        const std::uint32_t imageSize = stride * kHeight;
        std::vector<std::uint8_t> file;
        // BMP numbers are stored low byte first, whatever the machine's own order.
        const auto u16 = [&](std::uint32_t v) {
            file.push_back(static_cast<std::uint8_t>(v));
            file.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        const auto u32 = [&](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        file.push_back('B');
        file.push_back('M');
        // 54 is the 14-byte file header plus the 40-byte information header, and it is also the
        // offset of the pixels. The file comes to 54 + 2160 * 375 = 810054 bytes.
        u32(54 + imageSize);
        u32(0);
        u32(54);
        u32(40);
        u32(kWidth);
        u32(kHeight);
        u16(1);
        u16(24);
        u32(0);
        u32(imageSize);
        u32(3780);  // 96 dpi
        u32(3780);
        u32(0);
        u32(0);
        for (int y = kHeight - 1; y >= 0; --y) {
            for (int x = 0; x < kWidth; ++x) {
                const SRgb& p = m_Pixels[static_cast<std::size_t>(y) * kWidth + x];
                // BMP stores blue first, the reverse of the order in SRgb.
                file.push_back(p.b);
                file.push_back(p.g);
                file.push_back(p.r);
            }
            file.resize(file.size() + (stride - kWidth * 3), 0);
        }
        // Next to the target, so the rename stays within one folder.
        const std::filesystem::path temp = a_Path.string() + ".tmp";
        {
            // The inner scope closes the stream before the rename, which some systems refuse for
            // an open file.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
            // The flush brings out write errors still hidden in the buffer. A failed open ends
            // here too, since the stream stays in its failed state, and the target is then left as
            // it was.
            if (!out.flush())
                return false;
        }
        std::error_code error;
        // With an error code the call reports failure through the result instead of throwing.
        std::filesystem::rename(temp, a_Path, error);
        return !error;
    }

private:
    std::vector<SRgb> m_Pixels;
};

// A key face exactly on its rectangle: dark edge, light top, shaded bottom.
void DrawKey(CCanvas& a_Canvas, const CKeyRect& a_Key, SRgb a_Face, SRgb a_Light, SRgb a_Shade)
{
    // Each layer covers most of the one before. On a key 30 high, the edge fills rows 0 to 29, the
    // shade 1 to 28, the light 1 to 26 and the face 3 to 25, which leaves two light rows at the
    // top and two shaded ones above the lower edge.
    a_Canvas.FillRounded(a_Key.x, a_Key.y, a_Key.width, a_Key.height, 4, kKeyEdge);
    a_Canvas.FillRounded(a_Key.x + 1, a_Key.y + 1, a_Key.width - 2, a_Key.height - 2, 3, a_Shade);
    a_Canvas.FillRounded(a_Key.x + 1, a_Key.y + 1, a_Key.width - 2, a_Key.height - 4, 3, a_Light);
    a_Canvas.FillRounded(a_Key.x + 2, a_Key.y + 3, a_Key.width - 4, a_Key.height - 7, 3, a_Face);
}

int CentreX(const CKeyRect& a_Key)
{
    return a_Key.x + a_Key.width / 2;
}
int CentreY(const CKeyRect& a_Key)
{
    // One pixel up, because the face sits higher than the key: for height 30 this is row 14, the
    // middle of face rows 3 to 25.
    return a_Key.y + a_Key.height / 2 - 1;
}

void DrawFunctionRow(CCanvas& a_Canvas, const std::array<CKeyRect, kPanelKeyRects>& a_Keys)
{
    for (int i = 0; i < 7; ++i) {
        const CKeyRect& key = a_Keys[i];
        DrawKey(a_Canvas, key, kFunctionKey, kFunctionLight, kFunctionShade);
        const int cx = CentreX(key), cy = CentreY(key);
        // Keys are counted from 1 here, so case 1 is a_Keys[0], and the default is the seventh
        // key, as i stops at 6.
        switch (i + 1) {
        case 1:
            a_Canvas.Text("SET", cx, cy, 2, kLabelLight);
            break;
        case 2:
            a_Canvas.FillArrow(cx, cy, 12, 0, kLabelLight);
            break;
        case 3:
            a_Canvas.FillArrow(cx, cy, 12, 1, kLabelLight);
            break;
        case 4:
            a_Canvas.FillArrow(cx, cy, 12, 2, kLabelLight);
            break;
        case 5:
            a_Canvas.FillArrow(cx, cy, 12, 3, kLabelLight);
            break;
        case 6:
            a_Canvas.Text("ESC", cx, cy, 2, kLabelLight);
            break;
        default:
            a_Canvas.Text("ENT", cx, cy, 2, kLabelLight);
            break;
        }
    }
}

void DrawKeypad(CCanvas& a_Canvas, const std::array<CKeyRect, kPanelKeyRects>& a_Keys)
{
    // In the order of the rectangles from index 7: labels[0] goes on a_Keys[7] and labels[11] on
    // a_Keys[18]. A reordered layout needs the same change here.
    const char* labels[] = {"+/-", "CLR", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int i = 0; i < 12; ++i) {
        const CKeyRect& key = a_Keys[7 + i];
        DrawKey(a_Canvas, key, kPadKey, kPadLight, kPadShade);
        // The first two labels have three characters and are drawn at scale 1, 17 pixels wide
        // instead of 34.
        a_Canvas.Text(labels[i], CentreX(key), CentreY(key), i < 2 ? 1 : 2, kLabelDark);
    }
}

void DrawEncoderKeys(CCanvas& a_Canvas, const std::array<CKeyRect, kPanelKeyRects>& a_Keys)
{
    // Indices 7 and 8 carry other labels here than in the keypad layout, where they are +/- and
    // CLR.
    DrawKey(a_Canvas, a_Keys[7], kPadKey, kPadLight, kPadShade);
    a_Canvas.Text("ALM", CentreX(a_Keys[7]), CentreY(a_Keys[7]), 2, kLabelDark);
    DrawKey(a_Canvas, a_Keys[8], kPadKey, kPadLight, kPadShade);
    a_Canvas.Text("CLR", CentreX(a_Keys[8]), CentreY(a_Keys[8]), 2, kLabelDark);
    // The knob fills the square of rectangle 32.
    const CKeyRect& knob = a_Keys[31];
    // The radius comes from the width alone, so the rectangle has to be square for the knob to
    // fill it.
    const int cx = knob.x + knob.width / 2, cy = knob.y + knob.height / 2, r = knob.width / 2;
    a_Canvas.FillCircle(cx, cy, r - 1, kKnobRing);
    a_Canvas.FillCircle(cx, cy, r - 6, kKnobFace);
    // Runs from large to small, because each disc covers the middle of the one before and leaves a
    // ring 8 pixels wide.
    for (int ring = r - 10; ring > 8; ring -= 8)
        a_Canvas.FillCircle(cx, cy, ring, ring % 16 ? SRgb{162, 166, 172} : SRgb{142, 146, 152});
    // A dot centred 16 pixels below the top of the knob, drawn last so that the rings do not cover
    // it.
    a_Canvas.FillCircle(cx, cy - r + 16, 4, kKnobRing);
}

void DrawPanel(CCanvas& a_Canvas, int a_Layout, const std::string& a_Name)
{
    // The rim reaches every row, so the window outline follows it all the way.
    a_Canvas.FillRounded(0, 0, kWidth, kHeight, 24, kRim);
    // The face, lighter at the top.
    a_Canvas.FillRoundedRows(3, 3, kWidth - 6, kHeight - 6, 21, [](int a_Y) {
        // Falls from 208 at the top to 187 on row 371, the last row of the face. The added 2 and 6
        // therefore stay well below 255.
        const auto shade = static_cast<std::uint8_t>(208 - 22 * a_Y / kHeight);
        return SRgb{shade, static_cast<std::uint8_t>(shade + 2), static_cast<std::uint8_t>(shade + 6)};
    });

    a_Canvas.Text("QV5200", 64 + 48, 40, 3, kRim);
    a_Canvas.Text(a_Name, 486, 40, 2, kRim);

    // The LCD window: a dark bezel around the doubled LCD.
    const CLcdGeometry& lcd = GetLcdGeometry(0);
    // lcd.y is taken as the distance from the bottom edge, while the canvas counts from the top.
    // With y = 100 and height = 64, for example, the top would be 375 - 100 - 128 = 147.
    const int lcdLeft = lcd.x, lcdTop = kHeight - lcd.y - 2 * lcd.height;
    const int lcdWidth = 2 * lcd.width, lcdHeight = 2 * lcd.height;
    // Nested from the outside in: 2 pixels of edge, 12 of bezel, another 2 of edge, then the LCD
    // area itself.
    a_Canvas.FillRounded(lcdLeft - 16, lcdTop - 16, lcdWidth + 32, lcdHeight + 32, 8, kBezelEdge);
    a_Canvas.FillRounded(lcdLeft - 14, lcdTop - 14, lcdWidth + 28, lcdHeight + 28, 7, kBezel);
    a_Canvas.Fill(lcdLeft - 2, lcdTop - 2, lcdWidth + 4, lcdHeight + 4, kBezelEdge);
    a_Canvas.Fill(lcdLeft, lcdTop, lcdWidth, lcdHeight, kLcdOff);

    const std::array<CKeyRect, kPanelKeyRects>& keys = GetKeyLayout(a_Layout);
    // The first seven keys are drawn the same way for both layouts; only the rest differs.
    DrawFunctionRow(a_Canvas, keys);
    if (a_Layout == 0)
        DrawKeypad(a_Canvas, keys);
    else
        DrawEncoderKeys(a_Canvas, keys);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: panelpics <output folder>\n");
        return 2;
    }
    // The folder is not created here, so it has to exist already.
    const std::filesystem::path folder = argv[1];
    // Labels are drawn from kGlyphs, which lacks some letters, so a new name may need a new glyph.
    const struct {
        const char* m_File;
        int m_Layout;
        const char* m_Label;
    } panels[] = {
        {"kd2207.bmp", 0, "KD2207"},
        {"kd2207e.bmp", 1, "KD2207E"},
    };
    for (const auto& panel : panels) {
        CCanvas canvas;
        DrawPanel(canvas, panel.m_Layout, panel.m_Label);
        // The first failure ends the run with code 1; pictures finished before it stay in the
        // folder.
        if (!canvas.WriteBmp(folder / panel.m_File)) {
            std::fprintf(stderr, "panelpics: cannot write %s\n", (folder / panel.m_File).string().c_str());
            return 1;
        }
    }
    return 0;
}
