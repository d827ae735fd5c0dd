#!/usr/bin/env python3
"""Writes small BMP seed files for the image loader's fuzz target: every depth,
both header kinds, top-down rows, bitfields, and a few broken ones."""
import os
import struct
import sys


def info_header(width, height, bits, compression=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, 0, 2835, 2835, colours, 0)


def bmp(width, height, bits, compression=0, palette=b"", extra=b"", colours=0, core=False):
    row = ((abs(width) * bits + 31) // 32) * 4
    pixels = bytes((i * 37) & 0xFF for i in range(row * abs(height)))
    header = struct.pack("<IHHHH", 12, width, abs(height), 1, bits) if core else \
        info_header(width, height, bits, compression, colours)
    offset = 14 + len(header) + len(extra) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + extra + palette + pixels


def palette(n, entry=4):
    return b"".join(bytes([i * 7 & 0xFF, i * 13 & 0xFF, i * 29 & 0xFF, 0][:entry]) for i in range(n))


def main(out):
    os.makedirs(out, exist_ok=True)
    seeds = {
        "rgb24_2x2.bmp": bmp(2, 2, 24),
        "rgb24_5x3.bmp": bmp(5, 3, 24),
        "rgb24_topdown.bmp": bmp(3, -2, 24),
        "rgb32.bmp": bmp(4, 3, 32),
        "rgb16.bmp": bmp(5, 2, 16),
        "bitfields16.bmp": bmp(3, 2, 16, 3, extra=struct.pack("<III", 0xF800, 0x07E0, 0x001F)),
        "bitfields32.bmp": bmp(3, 2, 32, 3, extra=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)),
        "pal8.bmp": bmp(5, 3, 8, palette=palette(256), colours=256),
        "pal8_short.bmp": bmp(5, 3, 8, palette=palette(4), colours=4),
        "pal4.bmp": bmp(7, 2, 4, palette=palette(16), colours=16),
        "pal1.bmp": bmp(9, 2, 1, palette=palette(2), colours=2),
        "core24.bmp": bmp(3, 2, 24, core=True),
        "core8.bmp": bmp(3, 2, 8, palette=palette(256, 3), core=True),
        "truncated.bmp": bmp(40, 40, 24)[:300],
        "huge_declared.bmp": (b"BM" + struct.pack("<IHHI", 200, 0, 0, 54) + info_header(16000, 30000, 24)).ljust(200, b"\0"),
        "zero_width.bmp": bmp(0, 3, 24),
        "rle8.bmp": bmp(4, 4, 8, compression=1, palette=palette(256), colours=256),
        "not_a_bmp.bmp": b"GIF89a" + bytes(40),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
