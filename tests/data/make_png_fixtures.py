#!/usr/bin/env python3
"""Writes the small PNG pictures the image decoder tests read.

Every picture is 3x2 and its pixels are spelled out in tests/engine/ImageTest.cpp; the
encoder is written out here rather than borrowed so each colour type, bit depth and the
interlaced layout are produced exactly as named.
Run from anywhere: python3 tests/data/make_png_fixtures.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 3, 2

GRAY, RGB, PALETTE, GRAY_ALPHA, RGBA = 0, 2, 3, 4, 6
CHANNELS = {GRAY: 1, RGB: 3, PALETTE: 1, GRAY_ALPHA: 2, RGBA: 4}

RGB_PIXELS = [[(255, 0, 0), (0, 255, 0), (0, 0, 255)],
              [(255, 255, 255), (0, 0, 0), (10, 20, 30)]]
ALPHAS = [[255, 128, 0], [255, 255, 40]]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)


def pack_row(samples, depth):
    """Packs one row of samples (already flattened over channels) at a bit depth."""
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def scanlines(rows, depth, interlaced):
    """rows: per row, a list of per-pixel sample tuples. Filter type 0 everywhere."""
    if not interlaced:
        return b"".join(b"\0" + pack_row([s for px in row for s in px], depth) for row in rows)
    out = b""
    for x0, y0, dx, dy in ADAM7:
        for y in range(y0, HEIGHT, dy):
            pixels = [rows[y][x] for x in range(x0, WIDTH, dx)]
            if pixels:
                out += b"\0" + pack_row([s for px in pixels for s in px], depth)
    return out


def write(name, color_type, depth, rows, extra=b"", interlaced=False):
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, depth, color_type, 0, 0, 1 if interlaced else 0)
    data = zlib.compress(scanlines(rows, depth, interlaced))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", data) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def rgba_rows():
    return [[RGB_PIXELS[y][x] + (ALPHAS[y][x],) for x in range(WIDTH)] for y in range(HEIGHT)]


def main():
    write("rgba8_3x2.png", RGBA, 8, rgba_rows())
    write("rgb8_3x2.png", RGB, 8, RGB_PIXELS)
    # Black is the transparent colour.
    write("rgb8_trns_3x2.png", RGB, 8, RGB_PIXELS, chunk(b"tRNS", struct.pack(">HHH", 0, 0, 0)))
    write("rgba8_adam7_3x2.png", RGBA, 8, rgba_rows(), interlaced=True)
    write("rgba16_3x2.png", RGBA, 16, [[tuple(v * 257 for v in px) for px in row] for row in rgba_rows()])
    # Palette entries in pixel order; the first three carry the alphas of the top row.
    palette = [px for row in RGB_PIXELS for px in row]
    plte = chunk(b"PLTE", bytes(v for px in palette for v in px))
    trns = chunk(b"tRNS", bytes(ALPHAS[0]))
    write("palette4_3x2.png", PALETTE, 4, [[(0,), (1,), (2,)], [(3,), (4,), (5,)]], plte + trns)
    write("gray1_3x2.png", GRAY, 1, [[(1,), (0,), (1,)], [(0,), (1,), (0,)]])
    write("gray_alpha16_3x2.png", GRAY_ALPHA, 16, [[(0, 65535), (128 * 257, 128 * 257), (65535, 0)],
                                                   [(10 * 257, 65535), (200 * 257, 20 * 257), (0, 0)]])


if __name__ == "__main__":
    main()
