// Writes the element pictures of the installed library as 1-bit BMP files:
//
//     led/LED<shape>_<state>_<size>.dat       shape 0 round, 1 square; state 0 off, 1 on
//     funckey/FUNCKEY<key>_<state>_<size>.dat  state 0 normal, 1 reversed, 2 hidden
//     funckey/HAND_<state>_<size>.dat          state 0 normal, 1 reversed
//
// for the element sizes 8, 12, 16, 24 and 32 pixels. Palette entry 0 is black
// and marks a lit pixel, as the readers expect; rows run bottom to top, padded
// to 4 bytes with unlit filler. The shapes are drawn here and the key legends
// use the built-in dot-matrix font, so the output is the same on every run.
//
//     qv_component_images <output folder>
#include "model/glyph/BuiltinFontData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const int kSizes[] = {8, 12, 16, 24, 32};

class CPicture {
public:
    CPicture(int a_Width, int a_Height) : m_Width(a_Width), m_Height(a_Height), m_Pixels(size_t(a_Width * a_Height)) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Get(int a_X, int a_Y) const
    {
        return a_X >= 0 && a_Y >= 0 && a_X < m_Width && a_Y < m_Height && m_Pixels[size_t(a_Y * m_Width + a_X)];
    }
    void Set(int a_X, int a_Y, bool a_On = true)
    {
        if (a_X >= 0 && a_Y >= 0 && a_X < m_Width && a_Y < m_Height)
            m_Pixels[size_t(a_Y * m_Width + a_X)] = a_On;
    }
    void Invert() { m_Pixels.flip(); }
    // Copies the lit pixels of a_Other with its top-left at (a_X, a_Y).
    void Stamp(const CPicture& a_Other, int a_X, int a_Y)
    {
        for (int y = 0; y < a_Other.Height(); ++y)
            for (int x = 0; x < a_Other.Width(); ++x)
                if (a_Other.Get(x, y))
                    Set(a_X + x, a_Y + y);
    }

private:
    int m_Width;
    int m_Height;
    std::vector<bool> m_Pixels;
};

// Lit pixels' bounding box; empty pictures give width 0.
struct CBox {
    int m_Left = 0, m_Top = 0, m_Width = 0, m_Height = 0;
};

CBox InkBox(const CPicture& a_Picture)
{
    int left = a_Picture.Width(), top = a_Picture.Height(), right = -1, bottom = -1;
    for (int y = 0; y < a_Picture.Height(); ++y)
        for (int x = 0; x < a_Picture.Width(); ++x)
            if (a_Picture.Get(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// ---- the BMP file ----

void Put16(std::string& a_Out, unsigned a_Value)
{
    a_Out.push_back(char(a_Value & 0xFF));
    a_Out.push_back(char((a_Value >> 8) & 0xFF));
}

void Put32(std::string& a_Out, std::uint32_t a_Value)
{
    Put16(a_Out, a_Value & 0xFFFF);
    Put16(a_Out, a_Value >> 16);
}

std::string EncodeBmp(const CPicture& a_Picture)
{
    const std::uint32_t stride = std::uint32_t((a_Picture.Width() + 31) / 32 * 4);
    const std::uint32_t imageSize = stride * std::uint32_t(a_Picture.Height());
    const std::uint32_t bitsOffset = 14 + 40 + 8;
    std::string out;
    out += "BM";
    Put32(out, bitsOffset + imageSize);
    Put32(out, 0);
    Put32(out, bitsOffset);
    Put32(out, 40);
    Put32(out, std::uint32_t(a_Picture.Width()));
    Put32(out, std::uint32_t(a_Picture.Height()));
    Put16(out, 1);  // planes
    Put16(out, 1);  // bits per pixel
    Put32(out, 0);  // no compression
    Put32(out, imageSize);
    Put32(out, 3780);  // 96 dpi
    Put32(out, 3780);
    Put32(out, 2);
    Put32(out, 2);
    Put32(out, 0x00000000);  // index 0: black, lit
    Put32(out, 0x00FFFFFF);  // index 1: white, unlit
    for (int y = a_Picture.Height() - 1; y >= 0; --y) {
        std::string row(stride, char(0xFF));  // unlit filler
        for (int x = 0; x < a_Picture.Width(); ++x)
            if (a_Picture.Get(x, y))
                row[size_t(x / 8)] = char(std::uint8_t(row[size_t(x / 8)]) & ~(0x80u >> (x % 8)));
        out += row;
    }
    return out;
}

bool WriteFile(const std::filesystem::path& a_Path, const std::string& a_Bytes)
{
    const std::filesystem::path temporary = a_Path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file.write(a_Bytes.data(), std::streamsize(a_Bytes.size())))
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, a_Path, error);
    return !error;
}

// ---- lamps ----

// Off: the outline; on: the shape filled. Outlines grow with the size.
CPicture Lamp(int a_Shape, bool a_bOn, int a_Size)
{
    CPicture picture(a_Size, a_Size);
    const int thickness = std::max(1, a_Size / 8);
    for (int y = 0; y < a_Size; ++y) {
        for (int x = 0; x < a_Size; ++x) {
            bool inside = true;
            bool outline = false;
            if (a_Shape == 0) {
                // Doubled coordinates keep the centre of an even size on a pixel corner.
                const int dx = 2 * x + 1 - a_Size, dy = 2 * y + 1 - a_Size;
                const int d2 = dx * dx + dy * dy;
                const int outer = a_Size, inner = a_Size - 2 * thickness;
                inside = d2 <= outer * outer - outer;
                outline = inside && d2 > inner * inner - inner;
            } else {
                outline = x < thickness || y < thickness || x >= a_Size - thickness || y >= a_Size - thickness;
            }
            picture.Set(x, y, a_bOn ? inside : outline);
        }
    }
    return picture;
}

// ---- key legends ----

enum class EArrow { None, Up, Down, Left, Right };

struct CKeyLegend {
    int m_Code;
    EArrow m_Arrow;
    const char* m_pForms[3];  // longest first; the first that fits is drawn
};

// The keys of the panel models (lib/hardware): code 0 is a touch area and 30
// the focus key, neither has a picture.
const CKeyLegend kKeys[] = {
    {1, EArrow::None, {"SET", "ST", "S"}},
    {2, EArrow::Up, {}},
    {3, EArrow::Down, {}},
    {4, EArrow::Left, {}},
    {5, EArrow::Right, {}},
    {6, EArrow::None, {"ESC", "ES", "X"}},
    {7, EArrow::None, {"ENT", "EN", "E"}},
    {8, EArrow::None, {"+/-", "+-", "-"}},
    {9, EArrow::None, {"CLR", "CL", "C"}},
    {10, EArrow::None, {"1"}},
    {11, EArrow::None, {"2"}},
    {12, EArrow::None, {"3"}},
    {13, EArrow::None, {"4"}},
    {14, EArrow::None, {"5"}},
    {15, EArrow::None, {"6"}},
    {16, EArrow::None, {"7"}},
    {17, EArrow::None, {"8"}},
    {18, EArrow::None, {"9"}},
    {19, EArrow::None, {"0"}},
};

struct CFontCells {
    const std::uint8_t* m_pTable;
    int m_Rows;
    int m_CellWidth;
};

// Largest first.
const CFontCells kLegendFonts[] = {
    {&kBuiltinFont16[0][0], 16, 8},
    {&kBuiltinFont12[0][0], 12, 6},
    {&kBuiltinFont8[0][0], 8, 6},
};

CPicture RenderText(const std::string& a_Text, const CFontCells& a_Font)
{
    CPicture picture(int(a_Text.size()) * a_Font.m_CellWidth, a_Font.m_Rows);
    for (size_t i = 0; i < a_Text.size(); ++i) {
        const int code = std::uint8_t(a_Text[i]);
        if (code < kBuiltinFirstChar || code > kBuiltinLastChar)
            continue;
        const std::uint8_t* pRows = a_Font.m_pTable + (code - kBuiltinFirstChar) * a_Font.m_Rows;
        for (int y = 0; y < a_Font.m_Rows; ++y)
            for (int x = 0; x < a_Font.m_CellWidth; ++x)
                if (pRows[y] & (0x80u >> x))
                    picture.Set(int(i) * a_Font.m_CellWidth + x, y);
    }
    return picture;
}

// A filled triangle pointing the arrow's way, within a_Side x a_Side.
CPicture Arrow(EArrow a_Arrow, int a_Side)
{
    const int base = a_Side % 2 ? a_Side : a_Side - 1;  // odd: one apex pixel
    const int depth = (base + 1) / 2;
    CPicture picture(a_Side, a_Side);
    const int offset = (a_Side - depth) / 2;
    for (int d = 0; d < depth; ++d) {
        for (int w = -d; w <= d; ++w) {
            const int along = offset + d, across = base / 2 + w;
            switch (a_Arrow) {
            case EArrow::Up:
                picture.Set(across, along);
                break;
            case EArrow::Down:
                picture.Set(across, a_Side - 1 - along);
                break;
            case EArrow::Left:
                picture.Set(along, across);
                break;
            case EArrow::Right:
                picture.Set(a_Side - 1 - along, across);
                break;
            case EArrow::None:
                break;
            }
        }
    }
    return picture;
}

// The legend's ink, cut to its box, in the longest form and largest font that
// fit a_Inner x a_Inner with a pixel to spare on every side, else without.
CPicture Legend(const CKeyLegend& a_Key, int a_Inner)
{
    if (a_Key.m_Arrow != EArrow::None)
        return Arrow(a_Key.m_Arrow, std::max(3, a_Inner - 2 * (a_Inner / 6)));
    for (int margin : {1, 0}) {
        const int room = a_Inner - 2 * margin;
        for (const char* pForm : a_Key.m_pForms) {
            if (!pForm)
                break;
            for (const CFontCells& font : kLegendFonts) {
                const CPicture text = RenderText(pForm, font);
                const CBox box = InkBox(text);
                if (box.m_Width > room || box.m_Height > room)
                    continue;
                CPicture ink(box.m_Width, box.m_Height);
                for (int y = 0; y < box.m_Height; ++y)
                    for (int x = 0; x < box.m_Width; ++x)
                        ink.Set(x, y, text.Get(box.m_Left + x, box.m_Top + y));
                return ink;
            }
        }
    }
    return CPicture(0, 0);
}

// A frame with cut corners and the legend in its middle; reversed it is
// inverted; hidden it is a dotted frame only.
CPicture Key(const CKeyLegend& a_Key, int a_State, int a_Size)
{
    CPicture picture(a_Size, a_Size);
    const int last = a_Size - 1;
    for (int i = 1; i < last; ++i) {
        const bool dot = a_State != 2 || i % 2 == 0;
        picture.Set(i, 0, dot);
        picture.Set(i, last, dot);
        picture.Set(0, i, dot);
        picture.Set(last, i, dot);
    }
    if (a_State == 2)
        return picture;
    const CPicture legend = Legend(a_Key, a_Size - 2);
    picture.Stamp(legend, 1 + (a_Size - 2 - legend.Width()) / 2, 1 + (a_Size - 2 - legend.Height()) / 2);
    if (a_State == 1)
        picture.Invert();
    return picture;
}

// ---- the hand ----

// A hand pointing right at the key beside it, on a 16 x 16 grid.
const char* const kHand[16] = {
    "................", "................", "................", "....####........",
    "...#....#.......", "...#.....######.", "...#...........#", "..##.....######.",
    ".#.#.......#....", ".#.#.....##.....", ".#.........#....", ".#.......##.....",
    "..#........#....", "...#######......", "................", "................",
};

CPicture Hand(int a_State, int a_Size)
{
    CPicture picture(a_Size, a_Size);
    for (int y = 0; y < a_Size; ++y)
        for (int x = 0; x < a_Size; ++x)
            picture.Set(x, y, kHand[y * 16 / a_Size][x * 16 / a_Size] == '#');
    if (a_State == 1)
        picture.Invert();
    return picture;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code error;
    std::filesystem::create_directories(root / "led", error);
    std::filesystem::create_directories(root / "funckey", error);
    bool ok = true;
    auto write = [&](const std::filesystem::path& a_Path, const CPicture& a_Picture) {
        if (!WriteFile(a_Path, EncodeBmp(a_Picture))) {
            std::fprintf(stderr, "cannot write %s\n", a_Path.c_str());
            ok = false;
        }
    };
    for (int size : kSizes) {
        for (int shape = 0; shape < 2; ++shape)
            for (int state = 0; state < 2; ++state)
                write(root / "led" /
                          ("LED" + std::to_string(shape) + "_" + std::to_string(state) + "_" + std::to_string(size) +
                           ".dat"),
                      Lamp(shape, state == 1, size));
        for (const CKeyLegend& key : kKeys)
            for (int state = 0; state < 3; ++state)
                write(root / "funckey" /
                          ("FUNCKEY" + std::to_string(key.m_Code) + "_" + std::to_string(state) + "_" +
                           std::to_string(size) + ".dat"),
                      Key(key, state, size));
        for (int state = 0; state < 2; ++state)
            write(root / "funckey" / ("HAND_" + std::to_string(state) + "_" + std::to_string(size) + ".dat"),
                  Hand(state, size));
    }
    return ok ? 0 : 1;
}
