#!/usr/bin/env python3
"""Draws the module's 100 "TICON" toolbar icons and writes them as icon files.

    python3 tools/icongen/icongen.py [--out DIR] [--sheet FILE.png [--zoom N]] [--check]

Writes one `<id>_<name>.ico` per command into DIR (default: res/icons next to this tool), with
the image sizes and directory order each identifier needs (the builder that reads them takes the
last image of a directory, so the order decides which size it returns).  Each image is a 32-bpp
BITMAPINFOHEADER image with straight per-pixel alpha, height doubled for the AND mask, and a mask
that marks pixels below half opacity as transparent for 1-bit consumers.

The designs live in glyphs.py, the rasteriser in raster.py (standard library only).  Output is
deterministic: the same sources give the same bytes, so the .ico files are committed and a re-run
shows up in `git diff` only when a design changed.  --sheet also writes a contact sheet of every
icon at both sizes over a light and a dark background, magnified, for reviewing the artwork;
--check (run by the native build's tests) only compares DIR with what the sources produce.
"""

import argparse
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from glyphs import GLYPHS, G  # noqa: E402

S, L, LS, SL = (16,), (32,), (32, 16), (16, 32)

# (identifier, name, image sizes in directory order)
ICONS = [
    (177, "new", LS), (178, "open", LS), (180, "save", LS), (181, "print", LS), (182, "cut", LS),
    (183, "copy", LS), (184, "paste", LS), (185, "print_preview", SL), (186, "undo", LS),
    (198, "redo", LS), (201, "find", LS), (216, "bold", S), (217, "italic", S),
    (223, "underline", S), (224, "strikeout", S), (226, "align_left", S),
    (227, "align_center", S), (232, "align_right", S), (233, "justify", S), (234, "bullets", S),
    (235, "numbering", S), (259, "font_colour", S), (274, "indent", S), (275, "outdent", S),
    (276, "fill_colour", S), (278, "zoom_in", S), (279, "zoom_out", S), (280, "arrow_up", S),
    (281, "arrow_down", S), (282, "arrow_left", S), (283, "arrow_right", S), (284, "first", S),
    (285, "last", S), (286, "folder_new", S), (287, "folder_up", S), (288, "application", L),
    (290, "window", S), (291, "web", L), (292, "save_all", S), (300, "sort_ascending", S),
    (301, "sort_descending", S), (305, "filter", S), (306, "lock", S), (307, "unlock", S),
    (308, "key", S), (309, "favourite", S), (310, "flag", S), (311, "bell", S), (312, "clock", S),
    (313, "calendar", S), (314, "user", S), (315, "users", S), (316, "bar_chart", S),
    (317, "pie_chart", S), (322, "options", LS), (323, "table", S), (324, "picture", S),
    (325, "music", S), (326, "film", S), (327, "computer", S), (328, "drive", S),
    (329, "link", S), (333, "attach", S), (335, "help", LS), (336, "back", LS),
    (337, "forward", LS), (339, "refresh", LS), (340, "tag", S), (341, "ok", S),
    (342, "cancel", S), (343, "add", S), (344, "remove", S), (345, "warning", S),
    (346, "error", S), (347, "information", S), (348, "question", S), (349, "home", LS),
    (350, "idea", S), (351, "edit", S), (352, "erase", S), (354, "brush", S), (355, "line", S),
    (356, "rectangle", S), (357, "ellipse", S), (358, "select", S), (359, "database", S),
    (360, "download", S), (361, "upload", S), (362, "cloud", S), (363, "delete", LS),
    (366, "exit", S), (367, "mail", SL), (370, "power", S), (371, "bookmark", S),
    (16001, "colour_red", S), (16002, "colour_green", S), (16003, "colour_blue", S),
    (16004, "colour_yellow", S), (16005, "colour_black", S), (16006, "colour_white", S),
]

# Drop shadow per size: offset x, offset y, blur radius, opacity.
SHADOW = {16: (0.5, 1.0, 0.6, 0.32), 32: (0.8, 1.5, 1.1, 0.34)}


def render(name, size):
    g = G(size)
    GLYPHS[name](g)
    g.cv.shadow(*SHADOW[size])
    return g.cv.bgra()


def ico_image(size, bgra):
    """BITMAPINFOHEADER + bottom-up BGRA rows + bottom-up AND mask."""
    rows = [bgra[y * size * 4:(y + 1) * size * 4] for y in range(size)]
    colour = b"".join(reversed(rows))
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        line = bytearray(stride)
        for x in range(size):
            if rows[y][x * 4 + 3] < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    return header + colour + bytes(mask)


def ico_file(images):
    """images: [(size, image bytes)] in directory order."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def png(width, height, rgb_rows):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + bytes(r) for r in rgb_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


DIGITS = {  # 3x5 bitmap font for the sheet's labels
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001010010010", "8": "111101111101111",
    "9": "111101111001111",
}


def contact_sheet(path, rendered, zoom=3):
    backgrounds = [(245, 245, 245), (48, 50, 56)]
    cols = 10
    cell_w, cell_h = (32 + 16 + 12) * zoom, 34 * zoom + 12
    rows_n = (len(ICONS) + cols - 1) // cols
    width = cols * cell_w
    height = rows_n * cell_h * len(backgrounds)
    img = [[list(backgrounds[(y // (rows_n * cell_h)) % 2]) for _ in range(width)]
           for y in range(height)]

    def put(ox, oy, size, bgra, bg):
        for y in range(size):
            for x in range(size):
                b, gg, r, a = bgra[(y * size + x) * 4:(y * size + x) * 4 + 4]
                c = [(v * a + back * (255 - a) + 127) // 255 for v, back in zip((r, gg, b), bg)]
                for yy in range(zoom):
                    for xx in range(zoom):
                        img[oy + y * zoom + yy][ox + x * zoom + xx] = c

    def label(ox, oy, text, colour):
        for k, ch in enumerate(text):
            bits = DIGITS[ch]
            for i, bit in enumerate(bits):
                if bit == "1":
                    x, y = ox + (k * 4 + i % 3) * 2, oy + (i // 3) * 2
                    for yy in range(2):
                        for xx in range(2):
                            img[y + yy][x + xx] = colour

    for band, bg in enumerate(backgrounds):
        for i, (ident, name, sizes) in enumerate(ICONS):
            ox = (i % cols) * cell_w + 4 * zoom
            oy = band * rows_n * cell_h + (i // cols) * cell_h + 2 * zoom
            x = ox
            for size in sorted(set(sizes), reverse=True):
                put(x, oy + (32 - size) * zoom, size, rendered[(name, size)], bg)
                x += (size + 4) * zoom
            ink = (255, 80, 80) if band == 0 else (255, 200, 90)
            label(ox, oy + 32 * zoom + 2, str(ident), ink)
    with open(path, "wb") as f:
        f.write(png(width, height, [[v for px in row for v in px] for row in img]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = os.path.normpath(os.path.join(here, "..", "..", "res", "icons"))
    ap.add_argument("--out", default=default_out)
    ap.add_argument("--sheet", help="also write a contact sheet PNG here")
    ap.add_argument("--zoom", type=int, default=3, help="magnification of the contact sheet")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; fail if DIR differs from what would be written")
    args = ap.parse_args()
    if not args.check:
        os.makedirs(args.out, exist_ok=True)
    rendered = {}
    stale = []
    for ident, name, sizes in ICONS:
        images = []
        for size in sizes:
            if (name, size) not in rendered:
                rendered[(name, size)] = render(name, size)
            images.append((size, ico_image(size, rendered[(name, size)])))
        path = os.path.join(args.out, "%d_%s.ico" % (ident, name))
        data = ico_file(images)
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if args.sheet:
        contact_sheet(args.sheet, rendered, args.zoom)
    for path in stale:
        print("out of date: " + path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
