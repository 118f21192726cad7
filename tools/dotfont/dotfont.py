#!/usr/bin/env python3
"""Generates the built-in dot-matrix ASCII font tables (model/glyph/BuiltinFontData.cpp).

The pixels come from the public-domain misc-fixed fonts of the Debian package
xfonts-base (/usr/share/fonts/X11/misc):

    8 px rows, 6 px cells:  5x8.pcf.gz   ("Public domain font. Share and enjoy.")
    12 px rows, 6 px cells: 6x12.pcf.gz  (public domain, same family)
    16 px rows, 8 px cells: 8x13.pcf.gz  (public domain, same family), placed
                            two rows down in the 16-row cell

Each glyph is placed in its cell by the font's ascent and the glyph's
bearings; pixels outside the cell are dropped. One byte per row, the leftmost
pixel in bit 7. The build does not need this tool or the package: its output
is committed.

    apt-get install xfonts-base
    python3 tools/dotfont/dotfont.py > model/glyph/BuiltinFontData.cpp
"""
import gzip
import os
import struct
import sys

FONT_DIR = "/usr/share/fonts/X11/misc"
FIRST, LAST = 32, 126

# (table name, source file, cell width, cell rows, rows above the source's top)
CELLS = [
    ("kBuiltinFont8", "5x8.pcf.gz", 6, 8, 0),
    ("kBuiltinFont12", "6x12.pcf.gz", 6, 12, 0),
    ("kBuiltinFont16", "8x13.pcf.gz", 8, 16, 2),
]

PCF_PROPERTIES = 1 << 0
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_COMPRESSED_METRICS = 0x100


class Table:
    def __init__(self, data, offset):
        self.data = data
        self.format = struct.unpack_from("<I", data, offset)[0]
        self.pos = offset + 4
        self.order = ">" if self.format & (1 << 2) else "<"

    def read(self, fmt):
        values = struct.unpack_from(self.order + fmt, self.data, self.pos)
        self.pos += struct.calcsize(self.order + fmt)
        return values if len(values) > 1 else values[0]


class PcfFont:
    def __init__(self, path):
        with gzip.open(path, "rb") as f:
            data = f.read()
        if data[:4] != b"\x01fcp":
            raise ValueError(f"{path}: not a PCF font")
        count = struct.unpack_from("<I", data, 4)[0]
        tables = {}
        for i in range(count):
            kind, _fmt, _size, offset = struct.unpack_from("<IIII", data, 8 + 16 * i)
            tables[kind] = offset
        self.data = data
        self.properties = self._properties(tables[PCF_PROPERTIES])
        self.metrics = self._metrics(tables[PCF_METRICS])
        self.bitmaps, self.bitmap_format = self._bitmaps(tables[PCF_BITMAPS])
        self.encoding = self._encodings(tables[PCF_BDF_ENCODINGS])
        accel = Table(data, tables[PCF_BDF_ACCELERATORS])
        accel.read("8B")
        self.ascent, self.descent = accel.read("ii")

    def _properties(self, offset):
        t = Table(self.data, offset)
        n = t.read("i")
        props = [t.read("iBi") for _ in range(n)]
        if n & 3:
            t.pos += 4 - (n & 3)
        t.read("i")
        strings = t.pos

        def text(at):
            end = self.data.index(b"\0", strings + at)
            return self.data[strings + at:end].decode("latin-1")

        return {text(name): (text(value) if is_string else value) for name, is_string, value in props}

    def _metrics(self, offset):
        t = Table(self.data, offset)
        result = []
        if t.format & PCF_COMPRESSED_METRICS:
            for _ in range(t.read("h")):
                lb, rb, w, a, d = (v - 0x80 for v in t.read("5B"))
                result.append((lb, rb, w, a, d))
        else:
            for _ in range(t.read("i")):
                lb, rb, w, a, d, _attr = t.read("5hH")
                result.append((lb, rb, w, a, d))
        return result

    def _bitmaps(self, offset):
        t = Table(self.data, offset)
        n = t.read("i")
        offsets = [t.read("i") for _ in range(n)]
        sizes = [t.read("i") for _ in range(4)]
        base = t.pos
        pad = t.format & 3
        blob = self.data[base:base + sizes[pad]]
        return [(blob, o) for o in offsets], t.format

    def _encodings(self, offset):
        t = Table(self.data, offset)
        min2, max2, min1, max1, _default = t.read("5h")
        if min1 != 0 or max1 != 0:
            # Only the first byte row matters for ASCII.
            pass
        indexes = [t.read("H") for _ in range((max2 - min2 + 1) * (max1 - min1 + 1))]
        return {min2 + i: g for i, g in enumerate(indexes[: max2 - min2 + 1]) if g != 0xFFFF}

    def glyph(self, code):
        """Returns (left bearing, ascent, rows of pixel lists) or None."""
        index = self.encoding.get(code)
        if index is None:
            return None
        lb, rb, _w, ascent, descent = self.metrics[index]
        blob, start = self.bitmaps[index]
        pad = 1 << (self.bitmap_format & 3)
        msb_bit = bool(self.bitmap_format & (1 << 3))
        width = rb - lb
        row_bytes = ((width + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for r in range(ascent + descent):
            row = blob[start + r * row_bytes:start + (r + 1) * row_bytes]
            pixels = []
            for x in range(width):
                byte = row[x // 8]
                bit = (byte >> (7 - x % 8)) & 1 if msb_bit else (byte >> (x % 8)) & 1
                pixels.append(bit)
            rows.append(pixels)
        return lb, ascent, rows


def cell_rows(font, code, cell_width, cell_rows, top):
    rows = [0] * cell_rows
    glyph = font.glyph(code)
    if glyph is None:
        return rows
    lb, ascent, pixels = glyph
    y0 = top + font.ascent - ascent
    for r, line in enumerate(pixels):
        y = y0 + r
        if not 0 <= y < cell_rows:
            continue
        for i, on in enumerate(line):
            x = lb + i
            if on and 0 <= x < cell_width:
                rows[y] |= 0x80 >> x
    return rows


def main():
    font_dir = sys.argv[1] if len(sys.argv) > 1 else FONT_DIR
    out = sys.stdout
    out.write("// Generated by tools/dotfont/dotfont.py; do not edit.\n")
    out.write("// Pixels: misc-fixed 5x8, 6x12 and 8x13 (public domain, Debian xfonts-base).\n")
    out.write('#include "model/glyph/BuiltinFontData.h"\n\n')
    for name, source, width, rows, top in CELLS:
        font = PcfFont(os.path.join(font_dir, source))
        copyright = font.properties.get("COPYRIGHT", "")
        out.write(f"// {source}: {copyright}\n")
        out.write(f"// Codes {FIRST}-{LAST}, {rows} row bytes each, cells {width} pixels wide.\n")
        out.write(f"const std::uint8_t {name}[{LAST - FIRST + 1}][{rows}] = {{\n")
        for code in range(FIRST, LAST + 1):
            data = cell_rows(font, code, width, rows, top)
            label = chr(code) if code not in (92,) else "backslash"
            out.write("    {" + ", ".join(f"0x{b:02X}" for b in data) + f"}},  // {label}\n")
        out.write("};\n\n")


if __name__ == "__main__":
    main()
