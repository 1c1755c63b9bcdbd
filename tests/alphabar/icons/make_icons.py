#!/usr/bin/env python3
"""Writes the toolbar tests' icon files: flat colours, so that every pixel of a blended icon
has one expected value. Run from this folder; the outputs are checked in."""
import struct


def image(width, bgra):
    header = struct.pack('<IiiHHIIiiII', 40, width, 2 * width, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytes(bgra) * (width * width)
    mask = bytes(((width + 31) // 32 * 4) * width)
    return header + pixels + mask


def icon(path, images, count=None):
    count = len(images) if count is None else count
    data = struct.pack('<HHH', 0, 1, count)
    offset = 6 + 16 * len(images)
    blobs = []
    for width, bgra, *where in images:
        blob = image(width, bgra)
        at = where[0] if where else offset
        data += struct.pack('<BBBBHHII', width & 0xFF, width & 0xFF, 0, 0, 1, 32, len(blob), at)
        blobs.append(blob)
        offset += len(blob)
    with open(path, 'wb') as f:
        f.write(data + b''.join(blobs))


icon('tb_both.ico', [(32, (40, 80, 200, 204)), (16, (200, 120, 20, 153))])
icon('tb_small.ico', [(16, (10, 200, 60, 255))])
icon('tb_gray23.ico', [(16, (23, 23, 23, 255))])
icon('tb_odd.ico', [(48, (1, 2, 3, 255)), (24, (90, 90, 30, 255)), (16, (5, 5, 5, 255)), (16, (70, 20, 120, 255))])
icon('tb_outside.ico', [(16, (9, 9, 9, 255), 0x7FFFFFF0), (32, (9, 9, 9, 255), 0xFFFFFFF0)])
