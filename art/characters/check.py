"""Draws the rendered girl pictures the way the game puts them together.

usage: check.py <repo root> <output png> [zoom]
Per girl, four columns: the washing scene (body, eyes, smile, default hairdo
at 0.9 and (0.5, 0.819)); the salon (body, eyes, smile and 628 tinted strands
hung as the salon hangs them, with the roots marked); the same strands after
the curler (curl picture with its overlay); the accessories and an add-on at
the places the salon first puts them. The 628 roots are an approximation of the
game's layout (hairline, left column, filled crown) inside the same bounds,
good enough to see that the roots sit on the scalp.
"""

import math
import os
import random
import subprocess
import sys

import girls
import strands
from kit import hexrgb
from strands import STRAND_W, STRAND_H

BW, BH = girls.BW, girls.BH
PANEL_W, PANEL_H = BW + 40, BH + 60
SIZE = 0.75
NODE_SY = 0.5


def roots():
    """628 (x, y) fractions, y from the bottom, in the game layout's three groups."""
    pts = []
    cx, half, base, rise = 0.5045, 0.3384, 0.853, 0.141
    for i in range(48):                       # hairline over the crown
        t = math.pi * (1 - i / 47.0)
        pts.append((cx + half * math.cos(t), min(0.99367, base + rise * math.sin(t) * 1.04)))
    for i in range(7):                        # down the right side
        pts.append((0.843 - 0.009 * i / 6.0, 0.84 - 0.0995 * i / 6.0))
    for i in range(13):                       # the left column
        pts.append((0.170 + 0.018 * (i % 3) / 2.0, 0.8418 - 0.106 * i / 12.0))
    rng = random.Random(7)
    while len(pts) < 628:                     # tufts of four filling the crown
        x = rng.uniform(0.19, 0.83)
        top = base + rise * math.sqrt(max(0.0, 1 - ((x - cx) / half) ** 2)) - 0.03
        y = rng.uniform(0.845, max(0.846, top - 0.033))
        for k, dx in enumerate((0, 2, 3, 0)):
            if len(pts) < 628:
                pts.append((x + dx * k / 331.0, y + 7 * k / 632.0))
    return pts


def image(href, x, y, w, h, extra=""):
    return '<image xlink:href="%s" x="%.2f" y="%.2f" width="%.2f" height="%.2f" %s/>' % (href, x, y, w, h, extra)


def centred(href, size, fx, fy, scale=1.0):
    w, h = size[0] * scale, size[1] * scale
    x, y = BW * fx - w / 2, BH * (1 - fy) - h / 2
    return image(href, x, y, w, h)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def strands_for(pts, *hrefs):
    """Each strand's pictures in drawing order, hung as the salon hangs them."""
    out = []
    for fx, fy in pts:
        rx, ry = BW * fx, BH * (1 - fy)
        # node anchored at (0.5, 0.87), node scale (0.75, 0.5), strand layer scaled by SIZE about 0.95 H
        x0 = rx - 0.5 * SIZE * STRAND_W
        y0 = ry - NODE_SY * (0.08 * STRAND_H + SIZE * 0.05 * STRAND_H)
        for href in hrefs:
            out.append('<image xlink:href="%s" width="%d" height="%d" transform="translate(%.2f %.2f) scale(%.4f %.4f)"/>'
                       % (href, STRAND_W, STRAND_H, x0, y0, SIZE, NODE_SY * SIZE))
    return "".join(out)


def tinted(root, g):
    """The white strand pictures multiplied by the girl's colour, as the engine tints them."""
    work = os.path.join(root, "out", "art", "characters", "check")
    os.makedirs(work, exist_ok=True)
    names = []
    for kind, make in (("straight", strands.straight_white), ("full_curl", strands.curl_white)):
        name = os.path.join(work, "%s-%s.png" % (g["folder"], kind))
        with open(name[:-4] + ".svg", "w") as f:
            f.write(make().svg().replace('stop-color="#ffffff"', 'stop-color="%s"' % hexrgb(g["hair"])))
        subprocess.run(["rsvg-convert", name[:-4] + ".svg", "-o", name], check=True)
        names.append("file://" + name)
    return names


def main(argv):
    root, out = argv[1], argv[2]
    zoom = float(argv[3]) if len(argv) > 3 else 1.0
    img = os.path.join(root, "Images")
    pts = roots()
    parts = []
    for col, g in enumerate(girls.GIRLS):
        base = "file://%s/Characters/%s/" % (img, g["folder"])
        local = os.path.join(img, "Characters", g["folder"])
        eye = png_size(os.path.join(local, "eye-socket.png"))
        lips = png_size(os.path.join(local, "lips-smile.png"))
        hair = png_size(os.path.join(local, "default_hair.png"))
        face = [image(base + "body.png", 0, 0, BW, BH),
                centred(base + "eye-socket.png", eye, *girls.EYES),
                centred(base + "eye-pupils.png", eye, *girls.EYES),
                centred(base + "lips-smile.png", lips, *girls.LIPS)]
        straight, curl = tinted(root, g)
        panels = [
            "".join(face) + centred(base + "default_hair.png", hair, *girls.HAIRDO, scale=girls.HAIRDO_SCALE),
            "".join(face) + strands_for(pts, straight)
            + "".join('<circle cx="%.1f" cy="%.1f" r="1.6" fill="#00e0ff"/>' % (BW * x, BH * (1 - y)) for x, y in pts),
            "".join(face) + strands_for(pts, curl, "file://%s/Hair/full_curl/trans.png" % img),
            "".join(face) + accessories(img),
        ]
        for row, content in enumerate(panels):
            x, y = row * PANEL_W + 20, col * PANEL_H + 40
            parts.append('<g transform="translate(%d %d)"><rect x="-2" y="-2" width="%d" height="%d" '
                         'fill="#ffe9f4" stroke="#999" stroke-width="2"/>%s</g>' % (x, y, BW + 4, BH + 4, content))
    width, height = 4 * PANEL_W + 40, 4 * PANEL_H + 40
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
           'height="%d"><rect width="100%%" height="100%%" fill="#ffffff"/>%s</svg>' % (width, height, "".join(parts)))
    tmp = os.path.join(root, ".characters-check.svg")
    with open(tmp, "w") as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", "-z", str(zoom), tmp, "-o", out], check=True)
    finally:
        os.remove(tmp)
    return 0


def accessories(img):
    """Glasses, cap, flower, pin and add-on 1 where the salon first puts them."""
    grid = os.path.join(img, "GridItems")
    out = []
    for folder, fx, fy, scale in (("Addons/InGame", 0.62, 0.65, 0.7), ("Hats", 0.485, 0.73, 1.0),
                                  ("Glasses", 0.5, 0.63, 1.0), ("Flowers", 0.485, 0.73, 1.0),
                                  ("Pins", 0.485, 0.73, 1.0)):
        path = os.path.join(grid, folder, "1.png")
        if os.path.exists(path):
            out.append(centred("file://" + path, png_size(path), fx, fy, scale))
    return "".join(out)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
