#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the application icon, a shopping cart in the shop's orange, into a Windows .ico file or
into one PNG image (the Linux desktop's icon theme).

Usage: make_icon.py OUTPUT.ico
       make_icon.py --png SIZE OUTPUT.png

The cart is described by distance functions in a unit square and rendered at every size with
analytic anti-aliasing. Sizes below 256 are stored as 32-bit DIBs, 256 as PNG.
"""
import math
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 96, 128, 256)
ORANGE = (0xE0, 0x7B, 0x28)

STROKE = 0.075
HANDLE = ((0.05, 0.17), (0.19, 0.17), (0.31, 0.64), (0.83, 0.64))
BASKET = ((0.23, 0.27), (0.93, 0.27), (0.85, 0.54), (0.29, 0.54))
WHEELS = (((0.37, 0.81), 0.075), ((0.77, 0.81), 0.075))


def segment_distance(p, a, b):
    px, py = p[0] - a[0], p[1] - a[1]
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - t * dx, py - t * dy)


def polygon_distance(p, corners):
    """Signed distance to a convex polygon: negative inside."""
    edge = min(segment_distance(p, corners[i], corners[(i + 1) % len(corners)]) for i in range(len(corners)))
    inside = True
    for i in range(len(corners)):
        a, b = corners[i], corners[(i + 1) % len(corners)]
        cross = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        inside = inside and cross >= 0
    return -edge if inside else edge


def cart_distance(p):
    handle = min(segment_distance(p, HANDLE[i], HANDLE[i + 1]) for i in range(len(HANDLE) - 1)) - STROKE / 2
    wheels = min(math.hypot(p[0] - c[0], p[1] - c[1]) - r for c, r in WHEELS)
    return min(handle, polygon_distance(p, BASKET), wheels)


def render(size):
    """Rows of (r, g, b, a), top row first."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            distance = cart_distance(((x + 0.5) / size, (y + 0.5) / size)) * size
            alpha = max(0.0, min(1.0, 0.5 - distance))
            row.append(ORANGE + (round(alpha * 255),))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def dib(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row = ((size + 31) // 32) * 4
    mask = b"\0" * (mask_row * size)  # the alpha channel decides; the mask shows everything
    return header + colour + mask


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--png":
        write(sys.argv[3], png(render(int(sys.argv[2]))))
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = [png(render(size)) if size == 256 else dib(render(size)) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    out += b"".join(images)
    write(sys.argv[1], out)


if __name__ == "__main__":
    main()
