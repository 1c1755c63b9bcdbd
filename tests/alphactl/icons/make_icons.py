#!/usr/bin/env python3
"""Writes the alpha menu and list tests' icon files: flat colours, so that every pixel of a
blended icon has one expected value. Run from this folder; the outputs are checked in."""
import struct


def image(width, bgra):
    header = struct.pack('<IiiHHIIiiII', 40, width, 2 * width, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytes(bgra) * (width * width)
    mask = bytes(((width + 31) // 32 * 4) * width)
    return header + pixels + mask


def icon(path, images):
    data = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    blobs = []
    for width, bgra in images:
        blob = image(width, bgra)
        data += struct.pack('<BBBBHHII', width & 0xFF, width & 0xFF, 0, 0, 1, 32, len(blob), offset)
        blobs.append(blob)
        offset += len(blob)
    with open(path, 'wb') as f:
        f.write(data + b''.join(blobs))


icon('red16.ico', [(16, (20, 30, 200, 255))])
icon('blue16.ico', [(16, (200, 60, 10, 255))])
icon('green16.ico', [(16, (30, 180, 40, 255))])
icon('half16.ico', [(16, (0, 0, 128, 128))])
icon('big32.ico', [(32, (90, 90, 30, 255))])
icon('empty.ico', [])
