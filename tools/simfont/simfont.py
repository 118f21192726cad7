#!/usr/bin/env python3
"""Generates the simulator's built-in font tables (BuiltinFontData.cpp).

The 5 x 8 font for the codes 32-126 comes from the public-domain misc-fixed
font "5x8" (Debian package xfonts-base, /usr/share/fonts/X11/misc/5x8.pcf.gz);
codes 127-159 have no glyph there and stay blank. The ten 12 x 12 glyphs of
the status texts are drawn by hand below. The build does not need this tool
or the package: its output is committed.

    python3 tools/simfont/simfont.py [path/to/5x8.pcf.gz] > simulator/core/fonts/BuiltinFontData.cpp
"""
import gzip
import struct
import sys

DEFAULT_FONT = "/usr/share/fonts/X11/misc/5x8.pcf.gz"
FIRST, LAST = 32, 159
COLUMNS, ROWS = 5, 8

WIDE_TEXT = "超时数值无效组态错误"

# 12 x 12, '#' = set. One entry per character of WIDE_TEXT, in that order.
WIDE_GLYPHS = {
    "超": """
..#...#####.
#####...#.#.
..#....#..#.
#####.#..##.
..#.........
..#...#####.
#.###.#...#.
#.#...#...#.
#.#...#####.
##.#........
#...#######.
............""",
    "时": """
.........#..
####.....#..
#..#.....#..
#..#.#######
#..#.....#..
####.#...#..
#..#..#..#..
#..#..#..#..
#..#.....#..
####.....#..
........##..
............""",
    "数": """
#.#.#...#...
.###...#####
#####..#..#.
.###..#...#.
#.#.#.#..#..
..#....#.#..
######..#...
.#..#...#...
..##...#.#..
.##.#.#...#.
#..........#
............""",
    "值": """
..#....#....
.#..#######.
##.....#....
.#.#.#####..
.#.#.#...#..
.#.#.#####..
.#.#.#...#..
.#.#.#####..
.#.#.#...#..
.#.#.#####..
.#.#########
............""",
    "无": """
............
.#########..
.....#......
.....#......
###########.
.....##.....
....#.#.....
....#.#.....
...#..#.....
..#...#...#.
##.....####.
............""",
    "效": """
..#.....#...
######.#####
.#..#..#..#.
#....##...#.
.#...##..#..
..#.#..#.#..
...#....#...
..#.#...#...
.#...#.#.#..
#.....#...#.
...........#
............""",
    "组": """
..#...#####.
.#..#.#...#.
#..#..#...#.
.##...#####.
..#...#...#.
.#..#.#...#.
#####.#####.
......#...#.
...##.#...#.
.##...#...#.
#....#######
............""",
    "态": """
.....#......
###########.
.....#......
....#.#.....
...#...#....
..#.##..#...
##......###.
.....#......
.#.#..#..#..
#..#....#.#.
...#####....
............""",
    "错": """
.#.....#.#..
.###########
#......#.#..
.###.#######
..#.........
####..#####.
..#...#...#.
..#...#####.
..#.#.#...#.
..##..#####.
..#.........
............""",
    "误": """
#....######.
.#...#....#.
.....#....#.
##...######.
.#..........
.#...######.
.#......#...
.#.#########
.##....#.#..
.#....#...#.
.....##....#
............""",
}


def read_pcf(path):
    """Returns {code: (rows of pixel strings, x offset)} placed in an 8-row cell."""
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if data[:4] != b"\x01fcp":
        raise SystemExit(f"{path}: not a PCF font")
    (count,) = struct.unpack_from("<i", data, 4)
    tables = {}
    for i in range(count):
        kind, fmt, size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
        tables[kind] = (fmt, offset)

    def reader(kind):
        fmt, offset = tables[kind]
        (fmt,) = struct.unpack_from("<i", data, offset)
        order = ">" if fmt & 4 else "<"
        return fmt, order, offset + 4

    ACCEL, METRICS, BITMAPS, ENCODINGS, BDF_ACCEL = 1 << 1, 1 << 2, 1 << 3, 1 << 5, 1 << 8
    fmt, order, pos = reader(BDF_ACCEL if BDF_ACCEL in tables else ACCEL)
    font_ascent, font_descent = struct.unpack_from(order + "ii", data, pos + 8)

    fmt, order, pos = reader(METRICS)
    metrics = []
    if fmt & 0x100:
        (n,) = struct.unpack_from(order + "h", data, pos)
        for i in range(n):
            lsb, rsb, width, ascent, descent = (b - 0x80 for b in data[pos + 2 + 5 * i: pos + 7 + 5 * i])
            metrics.append((lsb, rsb, ascent, descent))
    else:
        (n,) = struct.unpack_from(order + "i", data, pos)
        for i in range(n):
            lsb, rsb, width, ascent, descent, _ = struct.unpack_from(order + "hhhhhH", data, pos + 4 + 12 * i)
            metrics.append((lsb, rsb, ascent, descent))

    fmt, order, pos = reader(BITMAPS)
    (n,) = struct.unpack_from(order + "i", data, pos)
    offsets = struct.unpack_from(order + f"{n}i", data, pos + 4)
    bits_start = pos + 4 + 4 * n + 16
    pad = 1 << (fmt & 3)
    msb_first = bool(fmt & 8)

    fmt, order, pos = reader(ENCODINGS)
    min2, max2, min1, max1, _default = struct.unpack_from(order + "hhhhh", data, pos)
    span = max2 - min2 + 1
    indices = struct.unpack_from(order + f"{span * (max1 - min1 + 1)}H", data, pos + 10)

    glyphs = {}
    for code in range(FIRST, LAST + 1):
        if min1 != 0 or not (min2 <= code <= max2):
            continue
        index = indices[code - min2]
        if index == 0xFFFF:
            continue
        lsb, rsb, ascent, descent = metrics[index]
        width = rsb - lsb
        row_bytes = (width + 7) // 8
        row_bytes = (row_bytes + pad - 1) // pad * pad
        cell = [["."] * COLUMNS for _ in range(ROWS)]
        for r in range(ascent + descent):
            y = font_ascent - ascent + r
            row = data[bits_start + offsets[index] + r * row_bytes: bits_start + offsets[index] + (r + 1) * row_bytes]
            for c in range(width):
                byte = row[c // 8]
                bit = (byte >> (7 - c % 8)) & 1 if msb_first else (byte >> (c % 8)) & 1
                x = lsb + c
                if bit and 0 <= x < COLUMNS and 0 <= y < ROWS:
                    cell[y][x] = "#"
        glyphs[code] = ["".join(r) for r in cell]
    return glyphs


def column_bytes(cell):
    return [sum(1 << j for j in range(ROWS) if cell[j][i] == "#") for i in range(COLUMNS)]


def wide_bytes(art):
    rows = [line for line in art.strip("\n").split("\n")]
    if len(rows) != 12 or any(len(r) != 12 for r in rows):
        raise SystemExit("a wide glyph must be 12 x 12")
    out = []
    for row in rows:
        value = sum(1 << x for x in range(12) if row[x] == "#")
        out += [value & 0xFF, value >> 8]
    return out


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT
    glyphs = read_pcf(path)
    print("// Generated by tools/simfont/simfont.py; do not edit.")
    print("// 5 x 8: misc-fixed \"5x8\" (public domain, Debian xfonts-base). 12 x 12: drawn by hand.")
    print('#include "simulator/core/fonts/BuiltinFont.h"')
    print()
    print("#include <cstring>")
    print()
    print("namespace {")
    print()
    print(f"// Codes {FIRST}-{LAST}: five column bytes each (bit j of column i = pixel (i, j)).")
    print(f"const std::uint8_t kSmallFont[{LAST - FIRST + 1}][kSmallGlyphColumns] = {{")
    for code in range(FIRST, LAST + 1):
        cell = glyphs.get(code, ["." * COLUMNS] * ROWS)
        values = ", ".join(f"0x{b:02X}" for b in column_bytes(cell))
        label = chr(code) if 32 < code < 127 and chr(code) not in "\\" else f"{code}"
        print(f"    {{{values}}},  // {label}")
    print("};")
    print()
    encoded = WIDE_TEXT.encode("gb2312")
    print("// \"" + WIDE_TEXT + "\" in GB2312.")
    print("const char kWideText[] = \"" + "".join(f"\\x{b:02X}" for b in encoded) + "\";")
    print()
    print(f"// Twelve rows of two bytes per character (pixel x at bit x % 8 of byte x / 8).")
    print(f"const std::uint8_t kWideGlyphs[{len(WIDE_TEXT)}][kWideGlyphBytes] = {{")
    for char in WIDE_TEXT:
        values = wide_bytes(WIDE_GLYPHS[char])
        print("    {" + ", ".join(f"0x{b:02X}" for b in values) + "},  // " + char)
    print("};")
    print()
    print("}  // namespace")
    print("""
const std::uint8_t* GetSmallGlyph(unsigned a_Code)
{
    if (a_Code < kSmallFontFirst || a_Code > kSmallFontLast)
        return nullptr;
    return kSmallFont[a_Code - kSmallFontFirst];
}

void TransposeGlyph(const std::uint8_t a_Columns[kSmallGlyphColumns], std::uint8_t a_Rows[kSmallCellHeight])
{
    for (int j = 0; j < kSmallCellHeight; ++j) {
        std::uint8_t row = 0;
        for (int i = 0; i < kSmallGlyphColumns; ++i)
            if (a_Columns[i] & (1u << j))
                row = static_cast<std::uint8_t>(row | (1u << i));
        a_Rows[j] = row;
    }
}

const std::uint8_t* FindBuiltinGlyph(std::uint8_t a_Lead, std::uint8_t a_Trail)
{
    // Characters are two bytes each; only even positions start one.
    for (std::size_t i = 0; i + 1 < sizeof kWideText - 1; i += 2)
        if (static_cast<std::uint8_t>(kWideText[i]) == a_Lead && static_cast<std::uint8_t>(kWideText[i + 1]) == a_Trail)
            return kWideGlyphs[i / 2];
    return nullptr;
}""")


if __name__ == "__main__":
    main()
