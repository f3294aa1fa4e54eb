"""Gives every pixel of a rendered RGBA PNG that is not fully opaque one colour.

The game filters its textures linearly with straight alpha, so the colour of a
transparent or faint pixel leaks into the soft edge of the shape next to it.
rsvg-convert writes transparent pixels as black and faint ones with colours
rounded far off, so a shape without an outline (the closed eyes' skin lids)
gets a dark rim wherever it lands between screen pixels. Meant for pictures
whose soft edges all belong to shapes of that one colour.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    pos = len(SIGNATURE)
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + n]
        pos += 12 + n


def unfilter(raw, w, h, bpp):
    stride = w * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)


def colour_soft_pixels(png_path, rgb, below=255):
    """Rewrites the picture with rgb in every pixel whose alpha is below `below`; returns an error text or None."""
    with open(png_path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        return "%s: not a PNG" % png_path
    header, idat = None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if header is None or header[2:4] != (8, 6) or header[6] != 0:
        return "%s: expected a plain 8-bit RGBA PNG" % png_path
    w, h = header[0], header[1]
    try:
        raw = zlib.decompress(idat)
    except zlib.error as e:
        return "%s: broken image data (%s)" % (png_path, e)
    if len(raw) != h * (1 + 4 * w):
        return "%s: image data of the wrong length" % png_path
    rows = unfilter(raw, w, h, 4)
    colour = bytes(rgb)
    out = bytearray()
    for line in rows:
        for x in range(3, len(line), 4):
            if line[x] < below:
                line[x - 3:x] = colour
        out += b"\x00" + line
    with open(png_path, "wb") as f:
        f.write(SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", *header))
                + chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b""))
    return None
