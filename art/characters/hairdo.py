"""The hair the salon starts with, as one picture for the washing scene and the girls' cards.

The 628 strands of the game's own layout (Classes/core/HairLayoutTable.inc), each the strand
picture tinted with the girl's colour and its sheen over it, hung exactly as the salon hangs
them: so the card, the wash and the salon's first frame show one hairdo in one colour. Wet, the
same hair is darker and glossier, its locks cling together in clumps, and drops hang in it.
A changed layout (art/hair-layout/make) wants these redrawn after it.
"""

import base64
import os
import re

from kit import OUT, Picture, ellipse, circle, group, fmt
from strands import STRAND_W, STRAND_H

# How the salon hangs a strand: the node's scale, the strand layer's length about its anchor
# height, and the node's anchor height (see Hair.cpp and HairStyleScene.cpp).
NODE_SX, NODE_SY = 0.75, 0.5
START_SIZE = 0.75
LAYER_ANCHOR, NODE_ANCHOR = 0.95, 0.87
# Wet hair: this much of the colour, locks this much narrower, pulled this far towards the
# middle of clumps this wide.
WET_SHADE = 0.62
WET_NARROW = 0.85
WET_CLUMP, WET_PULL = 22.0, 0.35
DROPS = ((150, 70, 7), (360, 96, 6), (110, 260, 6), (420, 240, 7), (200, 140, 5), (318, 150, 5), (262, 40, 6))


def roots(root):
    """The layout's roots as fractions, y from the bottom, in drawing order."""
    with open(os.path.join(root, "Classes", "core", "HairLayoutTable.inc")) as f:
        text = f.read()
    return [(float(x), float(y)) for x, y in re.findall(r"\{([0-9.]+)f, ([0-9.]+)f\}", text)]


def data_uri(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def hung(rx, ry, bw, bh, sx):
    """The transform that puts the strand picture where the salon draws it, in body space."""
    sy = NODE_SY * START_SIZE
    lift = NODE_SY * STRAND_H * ((LAYER_ANCHOR - NODE_ANCHOR) + (1 - LAYER_ANCHOR) * START_SIZE)
    return "translate(%s %s) scale(%s %s)" % (fmt(rx * bw - sx * STRAND_W / 2.0), fmt(bh - ry * bh - lift),
                                              fmt(sx), fmt(sy))


def clumped(x):
    middle = round(x / WET_CLUMP) * WET_CLUMP
    return x + (middle - x) * WET_PULL


def hair(pic, root, colour, bw, bh, wet):
    images = os.path.join(root, "Images", "Hair", "straight")
    r, g, b = (c / 255.0 * (WET_SHADE if wet else 1) for c in colour)
    tint = pic.uid("tint")
    pic.defs.append('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                    'values="%.4f 0 0 0 0 0 %.4f 0 0 0 0 0 %.4f 0 0 0 0 0 1 0"/></filter>' % (tint, r, g, b))
    lock, strand = pic.uid("lock"), pic.uid("strand")
    sheen = data_uri(os.path.join(images, "sheen.png"))
    pic.defs.append('<image id="%s" width="%d" height="%d" xlink:href="%s"/>'
                    % (lock, STRAND_W, STRAND_H, data_uri(os.path.join(images, "white.png"))))
    # wet hair shines more: the sheen twice over
    shine = ('<image width="%d" height="%d" xlink:href="%s"/>' % (STRAND_W, STRAND_H, sheen)) * (2 if wet else 1)
    pic.defs.append('<g id="%s"><use xlink:href="#%s" filter="url(#%s)"/>%s</g>' % (strand, lock, tint, shine))
    sx = NODE_SX * (WET_NARROW if wet else 1)
    parts = []
    for rx, ry in roots(root):
        if wet:
            rx = clumped(rx * bw) / bw
        parts.append('<use xlink:href="#%s" transform="%s"/>' % (strand, hung(rx, ry, bw, bh, sx)))
    return parts


def drops():
    parts = []
    for x, y, r in DROPS:
        parts.append(ellipse(x, y, r * 0.8, r, "#e6f7ff", OUT, 2.5, 'opacity="0.9"'))
        parts.append(circle(x - r * 0.25, y - r * 0.35, r * 0.25, "#ffffff", None))
    return parts


def picture(root, name, colour, size, view, bw, bh, wet=False):
    pic = Picture(size[0], size[1], name, view=view)
    pic.add(group(hair(pic, root, colour, bw, bh, wet)))
    if wet:
        pic.add(*drops())
    return pic
