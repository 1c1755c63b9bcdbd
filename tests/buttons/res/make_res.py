#!/usr/bin/env python3
"""Writes the bitmaps, icons and clip of the bitmap button tests (run in this folder).

hyper.cur, the hyper look's cursor, is a copy of the test host's cross cursor."""
import struct
import zlib

MAGENTA = (255, 0, 255)


def info_header(w, h, bpp, compression=0, size_image=0, clr_used=0, size=40):
    head = struct.pack('<IiiHHIIiiII', size, w, h, 1, bpp, compression, size_image, 0, 0, clr_used, 0)
    return head + b'\0' * (size - 40)


def table(colors):
    return b''.join(struct.pack('BBBB', b, g, r, 0) for (r, g, b) in colors)


def rows4(pixels, w):
    """Bottom-up 4-bit rows of `pixels` (a list of top-down rows of indices)."""
    out = b''
    stride = (w * 4 + 31) // 32 * 4
    for row in reversed(pixels):
        data = bytes((row[i] << 4) | (row[i + 1] if i + 1 < w else 0) for i in range(0, w, 2))
        out += data + b'\0' * (stride - len(data))
    return out


def mask_rows(bits, w):
    out = b''
    stride = (w + 31) // 32 * 4
    for row in reversed(bits):
        data = bytearray(stride)
        for x, b in enumerate(row):
            if b:
                data[x // 8] |= 0x80 >> (x % 8)
        out += bytes(data)
    return out


def bmp_file(dib):
    return b'BM' + struct.pack('<IHHI', 14 + len(dib), 0, 0, 14 + 40 + 4 * 16) + dib


# Sixteen colours: the bands below use 1..6.
PALETTE16 = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (200, 200, 200), MAGENTA] + \
    [(10 * i, 20, 30) for i in range(9)]
# Columns 0-2 white, 3-5 red, 6-8 green, 9-11 blue, 12-13 gray 200, 14-15 magenta.
BANDS = [1] * 3 + [2] * 3 + [3] * 3 + [4] * 3 + [5] * 2 + [6] * 2


def four_bit_bitmap():
    pixels = [BANDS[:] for _ in range(16)]
    return info_header(16, 16, 4) + table(PALETTE16) + rows4(pixels, 16)


def rgb24_bitmap():
    rows = b''
    for _ in range(16):
        rows += b''.join(struct.pack('BBB', 20, 30, 200) if x < 8 else struct.pack('BBB', 200, 60, 10)
                         for x in range(16))
    return info_header(16, 16, 24) + rows


def core8_bitmap():
    head = struct.pack('<IHHHH', 12, 4, 2, 1, 8)
    colors = b''.join(struct.pack('BBB', i, i, i) for i in range(256))
    colors = colors[:3 * 7] + struct.pack('BBB', 0, 0, 255) + colors[3 * 8:]  # entry 7: red
    return head + colors + bytes([7, 7, 7, 7]) * 2


def clr_used_bitmap():
    # Four table entries only; a reader assuming 256 would take the bits from the wrong place.
    colors = table([(0, 0, 0), (0, 128, 0), (30, 60, 220), (255, 255, 255)])
    bits = bytes([2, 2, 2, 2]) * 2
    return info_header(4, 2, 8, clr_used=4) + colors + bits


def bitfields_bitmap():
    masks = struct.pack('<III', 0xF800, 0x07E0, 0x001F)
    red = struct.pack('<H', 0xF800)
    return info_header(2, 2, 16, compression=3) + masks + red * 4


def bad_header_bitmap():
    return info_header(4, 2, 8)[:4].replace(struct.pack('<I', 40), struct.pack('<I', 20)) + b'\0' * 1100


def truncated_bitmap():
    return four_bit_bitmap()[:40 + 64 + 60]


def too_many_colors_bitmap():
    return info_header(16, 16, 4, clr_used=17) + table(PALETTE16 + [(1, 2, 3)]) + rows4([BANDS] * 16, 16)


def icon_file(images):
    """images: list of (width, bpp, image bytes)."""
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b''
    for (w, bpp, data) in images:
        entries += struct.pack('<BBBBHHII', w % 256, w % 256, 16 if bpp == 4 else 0, 0, 1, bpp, len(data), offset)
        offset += len(data)
    return head + entries + b''.join(d for (_, _, d) in images)


def four_bit_icon():
    w = 32
    # The top eight rows are transparent, black under the mask as in any icon.
    pixels = [[0 if y < 8 else BANDS[x // 2] if BANDS[x // 2] != 6 else 1 for x in range(w)] for y in range(w)]
    mask = [[1 if y < 8 else 0 for x in range(w)] for y in range(w)]
    return info_header(w, 2 * w, 4) + table(PALETTE16) + rows4(pixels, w) + mask_rows(mask, w)


def rgba_icon():
    w = 32
    rows = b''
    for y in range(w):
        rows += b''.join(struct.pack('BBBB', 30, 160, 40, 255) for _ in range(w))
    mask = [[0] * w for _ in range(w)]
    return info_header(w, 2 * w, 32) + rows + mask_rows(mask, w)


def png_image():
    raw = b''.join(b'\0' + b'\x80\x40\x20\xff' * 16 for _ in range(16))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 16, 8, 6, 0, 0, 0)) + \
        chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')


def avi_clip(frames=3, w=16, h=16):
    frame_size = w * h * 3
    def chunk(fourcc, data):
        pad = b'\0' if len(data) % 2 else b''
        return fourcc + struct.pack('<I', len(data)) + data + pad
    def lst(kind, data):
        return chunk(b'LIST', kind + data)
    avih = struct.pack('<IIIIIIIIIIIIII', 100000, frame_size * 10, 0, 0x10, frames, 0, 1, frame_size, w, h,
                       0, 0, 0, 0)
    strh = b'vids' + b'DIB ' + struct.pack('<IHHIIIIIIIIhhhh', 0, 0, 0, 0, 1, 10, 0, frames, frame_size,
                                             0xFFFFFFFF, 0, 0, 0, w, h)
    strf = info_header(w, h, 24, size_image=frame_size)
    hdrl = lst(b'hdrl', chunk(b'avih', avih) + lst(b'strl', chunk(b'strh', strh) + chunk(b'strf', strf)))
    movi_data = b''
    index = b''
    offset = 4
    for i in range(frames):
        color = [(200, 30, 20), (40, 180, 30), (10, 60, 200)][i % 3]
        data = struct.pack('BBB', color[2], color[1], color[0]) * (w * h)
        index += b'00db' + struct.pack('<III', 0x10, offset, len(data))
        movi_data += chunk(b'00db', data)
        offset += 8 + len(data)
    body = b'AVI ' + hdrl + lst(b'movi', movi_data) + chunk(b'idx1', index)
    return b'RIFF' + struct.pack('<I', len(body)) + body


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)


write('four16.bmp', bmp_file(four_bit_bitmap()))
write('rgb24.bmp', bmp_file(rgb24_bitmap()))
write('core8.bin', core8_bitmap())
write('clrused.bin', clr_used_bitmap())
write('bitfields.bin', bitfields_bitmap())
write('badheader.bin', bad_header_bitmap())
write('truncated.bin', truncated_bitmap())
write('toomany.bin', too_many_colors_bitmap())
write('four32.ico', icon_file([(32, 4, four_bit_icon())]))
write('rgba32.ico', icon_file([(32, 32, rgba_icon())]))
write('png16.ico', icon_file([(16, 32, png_image())]))
write('emptygroup.bin', struct.pack('<HHH', 0, 1, 0))
write('clip.avi', avi_clip())
