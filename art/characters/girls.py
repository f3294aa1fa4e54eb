"""The four girls: body, open eyes, closed eyes, smile, default hairdo, portrait.

The body picture is drawn around the places the game puts things on it (all
as fractions of the picture, measured from its lower-left corner):
  - the 628 hair roots lie inside x 0.166-0.843, y 0.736-0.994, so the skull
    fills that band and carries a hair-coloured cap under the strands;
  - the open/closed eyes are centred at (0.52, 0.747), the smile at
    (0.515, 0.584): the face leaves those spots as plain skin;
  - the washing scene puts the default hairdo, scaled 0.9, at (0.5, 0.819).
Shapes are written in the body's own SVG space (y grows downward).
"""

import math

from kit import (OUT, SW, Picture, circle, ellipse, path, group, rect, hexrgb,
                 lighter, darker, sparkle, rounded_star, fmt, parse)

BW, BH = 520, 800          # body picture size in pixels
CX = 262                   # middle of the head (the root band is centred on 0.5045)

EYES = (0.52, 0.747)
LIPS = (0.515, 0.584)
HAIRDO = (0.5, 0.819)
HAIRDO_SCALE = 0.9

EYE_W, EYE_H = 240, 110    # eye-socket / eye-blink picture
EYE_DX = 66                # each eye's distance from the pair's centre
EYE_RX, EYE_RY = 30, 36    # the white of each open eye
EYE_LINE = 4.5             # outline and lash width of the open eye
LID_MARGIN = 6             # how far the closed lid reaches past the open eye's outline
LIPS_W, LIPS_H = 110, 66
HAIRDO_W, HAIRDO_H = 580, 760
GRID = 220                 # the small portrait


def at(fx, fy):
    """A point of the body picture given as fractions, y measured from the bottom."""
    return BW * fx, BH * (1.0 - fy)


EYE_C = at(*EYES)
LIPS_C = at(*LIPS)
HAIRDO_C = at(*HAIRDO)

GIRLS = [
    # Natural hair colours are those the salon tints the strands with.
    dict(folder="girl_1", hair=(70, 53, 29), skin="#fde3cf", skin_shade="#f3c2a4",
         blush="#ff9fb4", iris="#4aa8f0", brows=(70, 53, 29), freckles=True,
         top=("#ff9fd2", "#ec4f9f"), trim="#ffffff", style="dots", hairdo="pigtails"),
    dict(folder="girl_2", hair=(213, 185, 128), skin="#e9b98f", skin_shade="#d39b70",
         blush="#f5837f", iris="#3fbf7f", brows=(160, 125, 70), freckles=False,
         top=("#8ee8e0", "#2bb7c4"), trim="#fff3a8", style="star", hairdo="waves"),
    dict(folder="girl_3", hair=(41, 22, 6), skin="#f8dcbd", skin_shade="#eabf97",
         blush="#ffa3a3", iris="#6b3f22", brows=(41, 22, 6), freckles=False,
         top=("#fff3a8", "#ffc93c"), trim="#ff7fbf", style="flower", hairdo="bob"),
    dict(folder="girl_4", hair=(41, 22, 6), skin="#8b5636", skin_shade="#6f4027",
         blush="#d9646e", iris="#7a4424", brows=(35, 18, 5), freckles=False,
         top=("#d9c2ff", "#9b6cf0"), trim="#ffd46b", style="stripes", hairdo="puff"),
]


# The head outline: cranium as wide as the root band, round cheeks, soft chin.
HEAD = ("M{c} 2 C{r1} 2 446 60 446 150 C446 262 404 336 {r2} 370 "
        "C{r3} 392 {r4} 398 {c} 398 C{l4} 398 {l3} 392 {l2} 370 "
        "C120 336 78 262 78 150 C78 60 {l1} 2 {c} 2 Z").format(
    c=CX, r1=CX + 116, r2=CX + 92, r3=CX + 60, r4=CX + 28,
    l1=CX - 116, l2=CX - 92, l3=CX - 60, l4=CX - 28)

# The part of the skull covered by hair: everything above the forehead line
# (y 0.84 of the body) and the two sideburn bands down to y 0.73.
CAP_REGION = ("M30 236 L108 236 C102 190 104 150 124 136 Q{c} 112 {r} 136 "
              "C420 150 424 190 418 236 L500 236 L500 -20 L30 -20 Z").format(c=CX, r=2 * CX - 124)


def hair_colours(rgb):
    return dict(base=hexrgb(rgb), light=lighter(rgb, 0.28), shine=lighter(rgb, 0.5),
                dark=darker(rgb, 0.25))


# ---------------------------------------------------------------- body

def body_parts(pic, g):
    """Shapes of the whole girl without eyes and mouth, in body space."""
    skin, shade = g["skin"], g["skin_shade"]
    hc = hair_colours(g["hair"])
    parts = []
    parts += chest_parts(pic, g)
    # ears, behind the head
    for side in (-1, 1):
        ex = CX + side * 184
        parts.append(ellipse(ex, 228, 24, 34, skin))
        parts.append(path("M{a} 214 Q{b} 228 {a} 244".format(a=ex + side * 2, b=ex + side * 12),
                          None, shade, 4))
    # face
    face = pic.rg([(0, skin), (0.78, skin), (1, shade)], cx=0.5, cy=0.42, r=0.62)
    parts.append(path(HEAD, face, None))
    # hair cap over the scalp so that gaps between strands never show skin
    head_clip = pic.clip('<path d="%s"/>' % HEAD)
    cap = pic.lg([(0, hc["light"]), (0.55, hc["base"]), (1, hc["dark"])], 0, 0, 0, 1)
    parts.append(group([path(CAP_REGION, cap, OUT, SW)], 'clip-path="%s"' % head_clip))
    # soft shadow of the hair on the forehead
    parts.append(group([path("M112 140 Q{c} 116 {r} 140 L{r} 152 Q{c} 130 112 152 Z".format(
        c=CX, r=2 * CX - 112), shade, None, extra='opacity="0.55"')], 'clip-path="%s"' % head_clip))
    parts.append(path("M150 40 Q{c} -4 {r} 40".format(c=CX, r=CX + 60), None, hc["shine"], 9,
                      'opacity="0.7"'))
    parts.append(path(HEAD, None))
    # brows sit above the eye pictures, the nose and cheeks around the mouth
    brow = hexrgb(g["brows"])
    ex, ey = EYE_C
    for side in (-1, 1):
        x = ex + side * EYE_DX
        parts.append(path("M{a} {y1} Q{m} {y0} {b} {y1}".format(
            a=x - 24, b=x + 24, m=x + side * 4, y0=ey - 62, y1=ey - 52), None, brow, 7))
    nx, ny = (EYE_C[0] + LIPS_C[0]) / 2, EYE_C[1] + 0.56 * (LIPS_C[1] - EYE_C[1])
    parts.append(path("M{a} {y} Q{x} {b} {c} {y}".format(a=nx - 12, c=nx + 12, x=nx, y=ny, b=ny + 12),
                      None, shade, 5))
    for side in (-1, 1):
        parts.append(ellipse(LIPS_C[0] + side * 98, LIPS_C[1] - 30, 30, 18, g["blush"], None,
                             extra='opacity="0.55"'))
    if g["freckles"]:
        for side in (-1, 1):
            for dx, dy in ((-16, -8), (0, -2), (14, -10), (-6, 10), (10, 8)):
                parts.append(circle(LIPS_C[0] + side * (98 + dx), LIPS_C[1] - 56 + dy, 3,
                                    "#c9865f", None, extra='opacity="0.8"'))
    return parts


TOP = ("M72 804 L72 612 C72 522 112 470 204 456 L320 456 C412 470 452 522 452 612 L452 804 Z")


def torso(pic, g):
    light, dark = g["top"]
    fill = pic.lg([(0, light), (1, dark)], 0, 0, 0, 1)
    parts = []
    # arms resting at the sides, behind the top
    for side in (-1, 1):
        x = CX + side * 206
        parts.append(path("M{a} 570 Q{b} 690 {c} 804 L{d} 804 Q{e} 690 {f} 580 Z".format(
            a=x + side * 30, b=x + side * 44, c=x + side * 34, d=x - side * 30, e=x - side * 34,
            f=x - side * 34), g["skin"]))
    parts.append(path(TOP, fill))
    parts += pattern(pic, g)
    # puffed short sleeves over the shoulders
    sleeve = pic.lg([(0, lighter(parse(light), 0.25)), (1, light)], 0, 0, 0, 1)
    for side in (-1, 1):
        x = CX + side * 182
        parts.append('<ellipse cx="%s" cy="560" rx="52" ry="66" transform="rotate(%d %s 560)" %s/>'
                     % (fmt(x), side * 18, fmt(x), 'fill="%s" stroke="%s" stroke-width="%d" '
                        'stroke-linejoin="round"' % (sleeve, OUT, SW)))
        parts.append(path("M{a} 606 Q{b} 626 {c} 612".format(a=x - 40, b=x, c=x + 40), None, g["trim"], 6))
    return parts


def pattern(pic, g):
    trim = g["trim"]
    clip = pic.clip('<path d="%s"/>' % TOP)
    shapes = []
    if g["style"] == "dots":
        for row in range(6):
            for col in range(7):
                x = 80 + col * 62 + (31 if row % 2 else 0)
                y = 510 + row * 56
                shapes.append(circle(x, y, 11, trim, None, extra='opacity="0.9"'))
    elif g["style"] == "stripes":
        for i in range(7):
            y = 516 + i * 46
            shapes.append(rect(40, y, 450, 18, 0, trim, None, extra='opacity="0.85"'))
    elif g["style"] == "star":
        shapes.append(path(rounded_star(CX, 650, 70, 32), trim, OUT, 5))
        shapes.append(sparkle(CX - 110, 590, 16))
        shapes.append(sparkle(CX + 120, 720, 14))
    elif g["style"] == "flower":
        for fx, fy, r in ((CX - 100, 610, 26), (CX + 104, 670, 30), (CX - 10, 750, 24), (CX + 30, 560, 18)):
            for k in range(5):
                shapes.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3" '
                              'transform="rotate(%d %s %s)"/>' % (fmt(fx), fmt(fy - r * 0.9), fmt(r * 0.62),
                                                                  trim, OUT, k * 72, fmt(fx), fmt(fy)))
            shapes.append(circle(fx, fy, r * 0.45, "#ffffff", OUT, 3))
    return [group(shapes, 'clip-path="%s"' % clip), path(TOP, None)]


def collar(pic, g):
    trim = g["trim"]
    return [path("M196 454 Q{c} 530 328 454 L310 452 Q{c} 500 214 452 Z".format(c=CX),
                 trim, OUT, 4),
            path("M222 452 Q{c} 500 302 452".format(c=CX), None, OUT, 4)]


# The chest: the top, the arms and the collar over the body's own, which the game lifts a
# little with every breath; drawn from the body picture's lower part, so at rest it covers it
# exactly.
CHEST_TOP = 440


def chest_parts(pic, g):
    """The top, the neck with the chin's shadow, and the collar."""
    parts = torso(pic, g)
    parts.append(path("M222 360 L222 470 Q{c} 492 302 470 L302 360 Z".format(c=CX), g["skin"]))
    parts.append(path("M222 392 Q{c} 430 302 392 L302 372 L222 372 Z".format(c=CX), g["skin_shade"], None))
    return parts + collar(pic, g)


def chest_picture(g):
    pic = Picture(BW, BH - CHEST_TOP, g["folder"] + "-chest", view=(0, CHEST_TOP, BW, BH - CHEST_TOP))
    pic.add(*chest_parts(pic, g))
    return pic


def body_picture(g):
    pic = Picture(BW, BH, g["folder"] + "-body")
    pic.add(*body_parts(pic, g))
    return pic


# ---------------------------------------------------------------- eyes and mouth

def open_lashes(x, cy, side):
    """The two lashes at the outer corner of an open eye."""
    return "M{a} {b} L{c} {d} M{e} {f} L{g2} {h}".format(
        a=x + side * 22, b=cy - 26, c=x + side * 36, d=cy - 36,
        e=x + side * 28, f=cy - 16, g2=x + side * 41, h=cy - 22)


def eye_parts(pic, g, ox=0.0, oy=0.0):
    """The open eyes' whites, outlines and lashes, in the eye picture's space (offset by ox, oy);
    the irises are a picture of their own that looks about."""
    parts = []
    cy = EYE_H / 2.0 + oy
    for side in (-1, 1):
        x = EYE_W / 2.0 + side * EYE_DX + ox
        white = pic.rg([(0, "#ffffff"), (0.8, "#ffffff"), (1, "#e6e0f2")], cx=0.5, cy=0.4, r=0.6)
        parts.append(ellipse(x, cy, EYE_RX, EYE_RY, white, OUT, EYE_LINE))
        parts.append(path(open_lashes(x, cy, side), None, OUT, EYE_LINE))
    return parts


def pupil_parts(pic, g, ox=0.0, oy=0.0):
    """Irises, pupils and their glints, as large as the eye picture and centred on it at rest."""
    parts = []
    cy = EYE_H / 2.0 + oy
    for side in (-1, 1):
        x = EYE_W / 2.0 + side * EYE_DX + ox
        iris = pic.rg([(0, lighter(parse(g["iris"]), 0.35)), (1, g["iris"])], cx=0.5, cy=0.65, r=0.6)
        parts.append(circle(x + side * 2, cy + 6, 21, iris, OUT, 3))
        parts.append(circle(x + side * 2, cy + 7, 11, "#2a1838", None))
        parts.append(circle(x + side * 2 - 7, cy - 2, 7, "#ffffff", None))
        parts.append(circle(x + side * 2 + 7, cy + 15, 3.5, "#ffffff", None))
    return parts


def blink_parts(pic, g, ox=0.0, oy=0.0):
    """Closed eyes: skin lids covering the whole open eye, with a happy lash line."""
    parts = []
    cy = EYE_H / 2.0 + oy
    # The lid is the open eye's own white and lashes in skin, stroked wider by the margin on
    # every side: the closed eyes are drawn over the open ones, and any rim of outline left
    # uncovered shows through the soft edge once the pictures are scaled down.
    cover = EYE_LINE + 2 * LID_MARGIN
    for side in (-1, 1):
        x = EYE_W / 2.0 + side * EYE_DX + ox
        parts.append(ellipse(x, cy, EYE_RX, EYE_RY, g["skin"], g["skin"], cover))
        parts.append(path(open_lashes(x, cy, side), None, g["skin"], cover))
        parts.append(path("M{a} {y} Q{x} {y2} {b} {y}".format(a=x - 26, b=x + 26, x=x, y=cy + 2, y2=cy + 22),
                          None, OUT, 5))
        parts.append(path("M{a} {b} L{c} {d} M{e} {f} L{g2} {h}".format(
            a=x + side * 22, b=cy + 6, c=x + side * 34, d=cy + 1,
            e=x + side * 14, f=cy + 13, g2=x + side * 22, h=cy + 20), None, OUT, 4))
    return parts


def lips_parts(pic, g, ox=0.0, oy=0.0):
    x0, y0 = ox, oy
    mouth = "M{a} {t} Q{m} {u} {b} {t} Q{c} {d} {m} {e} Q{f} {d} {a} {t} Z".format(
        a=x0 + 16, b=x0 + 94, m=x0 + 55, t=y0 + 16, u=y0 + 30, c=x0 + 90, d=y0 + 52, e=y0 + 56, f=x0 + 20)
    clip = pic.clip('<path d="%s"/>' % mouth)
    inner = [path(mouth, "#b8325a", None),
             ellipse(x0 + 55, y0 + 56, 24, 14, "#ff8fa8", None),
             path("M{a} {t} Q{m} {u} {b} {t} L{b} {t2} Q{m} {u2} {a} {t2} Z".format(
                 a=x0 + 10, b=x0 + 100, m=x0 + 55, t=y0 + 10, u=y0 + 26, t2=y0 + 22, u2=y0 + 38),
                 "#ffffff", None)]
    return [group(inner, 'clip-path="%s"' % clip), path(mouth, None, OUT, 4.5),
            path("M{a} {b} Q{c} {d} {e} {f}".format(a=x0 + 6, b=y0 + 20, c=x0 + 10, d=y0 + 12,
                                                    e=x0 + 16, f=y0 + 12), None, OUT, 3.5),
            path("M{a} {b} Q{c} {d} {e} {f}".format(a=x0 + 104, b=y0 + 20, c=x0 + 100, d=y0 + 12,
                                                    e=x0 + 94, f=y0 + 12), None, OUT, 3.5)]


def surprised_parts(pic, g, ox=0.0, oy=0.0):
    """A round "oh!" with the tongue showing: scissors and clippers at work."""
    x, y = ox + LIPS_W / 2.0, oy + 34
    mouth = ('<ellipse cx="%s" cy="%s" rx="17" ry="21"/>' % (fmt(x), fmt(y)))
    clip = pic.clip(mouth)
    return [group([ellipse(x, y, 17, 21, "#8f2147", None), ellipse(x, y + 15, 13, 9, "#ff8fa8", None)],
                  'clip-path="%s"' % clip),
            ellipse(x, y, 17, 21, None, OUT, 4.5)]


def delighted_parts(pic, g, ox=0.0, oy=0.0):
    """A wide open laugh, the smile's shape grown: the warm dryer."""
    x0, y0 = ox, oy
    mouth = "M{a} {t} Q{m} {u} {b} {t} Q{c} {d} {m} {e} Q{f} {d} {a} {t} Z".format(
        a=x0 + 8, b=x0 + 102, m=x0 + 55, t=y0 + 12, u=y0 + 24, c=x0 + 98, d=y0 + 58, e=y0 + 63, f=x0 + 12)
    clip = pic.clip('<path d="%s"/>' % mouth)
    inner = [path(mouth, "#b8325a", None), ellipse(x0 + 55, y0 + 62, 30, 16, "#ff8fa8", None),
             path("M{a} {t} Q{m} {u} {b} {t} L{b} {t2} Q{m} {u2} {a} {t2} Z".format(
                 a=x0 + 4, b=x0 + 106, m=x0 + 55, t=y0 + 6, u=y0 + 20, t2=y0 + 18, u2=y0 + 34), "#ffffff", None)]
    return [group(inner, 'clip-path="%s"' % clip), path(mouth, None, OUT, 4.5)]


MOUTHS = {"lips": lips_parts, "surprised": surprised_parts, "delighted": delighted_parts}


EYE_PICTURES = {"eyes": eye_parts, "pupils": pupil_parts, "blink": blink_parts}


def overlay_picture(g, kind):
    if kind in MOUTHS:
        pic = Picture(LIPS_W, LIPS_H, g["folder"] + "-" + kind)
        pic.add(*MOUTHS[kind](pic, g))
    else:
        pic = Picture(EYE_W, EYE_H, g["folder"] + "-" + kind)
        pic.add(*EYE_PICTURES[kind](pic, g))
        if kind == "blink":
            # the lids have no outline, so their soft edge must fade into skin, not black
            pic.edge_colour = parse(g["skin"])
    return pic


def overlays_in_body(pic, g):
    """The eye and mouth pictures placed where the game places them."""
    ex, ey = EYE_C
    lx, ly = LIPS_C
    return (eye_parts(pic, g, ex - EYE_W / 2.0, ey - EYE_H / 2.0)
            + pupil_parts(pic, g, ex - EYE_W / 2.0, ey - EYE_H / 2.0)
            + lips_parts(pic, g, lx - LIPS_W / 2.0, ly - LIPS_H / 2.0))


# ---------------------------------------------------------------- default hairdo

def hairdo_view():
    """The body-space rectangle that the default hairdo picture covers on the girl."""
    vw, vh = HAIRDO_W * HAIRDO_SCALE, HAIRDO_H * HAIRDO_SCALE
    return (HAIRDO_C[0] - vw / 2.0, HAIRDO_C[1] - vh / 2.0, vw, vh)


def hairdo_parts(pic, g):
    hc = hair_colours(g["hair"])
    fill = pic.lg([(0, hc["light"]), (0.5, hc["base"]), (1, hc["dark"])], 0, 0, 0, 1)
    style = g["hairdo"]
    parts = []
    if style == "pigtails":
        parts += pigtails(pic, hc, fill)
    elif style == "waves":
        parts += waves(pic, hc, fill)
    elif style == "bob":
        parts += bob(pic, hc, fill)
    else:
        parts += puff(pic, hc, fill)
    return parts


def tips(points, depth):
    """Joins edge points with curves that dip by `depth`: the pointed ends of locks."""
    d = ""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        d += " Q%.1f %.1f %.1f %.1f" % ((x0 + x1) / 2.0, max(y0, y1) + depth, x1, y1)
    return d


def scallops(points, r):
    """Joins outline points (clockwise) with outward bumps: curly hair."""
    return "".join(" A%s %s 0 0 1 %.1f %.1f" % (r, r, x, y) for x, y in points[1:])


def dome(side, top, low):
    """Outer outline over the skull, from the left side (side, low) to the right."""
    return "M{l} {low} C{l} 30 {a} {t} {c} {t} C{b} {t} {r} 30 {r} {low}".format(
        l=side, r=2 * CX - side, a=CX - 120, b=CX + 120, c=CX, t=top, low=low)


def mirrored(points):
    """Left-to-right edge points from the right half (given right-to-left)."""
    return points + [(2 * CX - x, y) for x, y in reversed(points[:-1])]


def shine(cx, cy, w, colour, lift=26):
    return path("M{a} {y} Q{c} {t} {b} {y}".format(a=cx - w, b=cx + w, c=cx, y=cy, t=cy - lift),
                None, colour, 10, 'opacity="0.7"')


def strand_lines(lines, colour):
    return [path(d, None, colour, 4, 'opacity="0.8"') for d in lines]


def pigtails(pic, hc, fill):
    parts = []
    for side in (-1, 1):
        x = CX + side * 206
        tail = ("M{a} 160 C{b} 200 {c} 300 {d} 390 C{e} 430 {f} 420 {g} 380 "
                "C{h} 320 {i} 240 {j} 170 Z").format(
            a=x - side * 10, b=x + side * 50, c=x + side * 76, d=x + side * 46, e=x + side * 26,
            f=x - side * 14, g=x - side * 4, h=x - side * 10, i=x - side * 30, j=x - side * 36)
        parts.append(path(tail, fill))
        parts += strand_lines(["M{a} 250 Q{b} 310 {c} 380".format(a=x + side * 20, b=x + side * 40,
                                                                  c=x + side * 22)], hc["dark"])
    edge = [(456, 246), (430, 230), (420, 190), (404, 158), (372, 140), (334, 132), (296, 138),
            (262, 126), (226, 134), (190, 140), (156, 148), (130, 166), (114, 200), (104, 236), (68, 246)]
    d = dome(68, -8, 246) + " L456 246" + tips(edge, 14) + " Z"
    parts.append(path(d, fill))
    parts += strand_lines(["M150 60 Q200 100 226 132", "M330 40 Q350 90 334 132", "M420 120 Q430 170 420 190"],
                          hc["dark"])
    parts.append(shine(CX - 50, 30, 70, hc["shine"]))
    for side in (-1, 1):
        x = CX + side * 204
        parts.append(ellipse(x, 168, 22, 16, "#ff7fbf", OUT, 4))
        parts.append(circle(x, 168, 6, "#ffc2e2", None))
    return parts


def waves(pic, hc, fill):
    parts = []
    for side in (-1, 1):
        s = side
        x = CX + s * 182
        lock = ("M{a} 120 C{b} 220 {c} 290 {d} 360 C{e} 410 {f} 450 {g} 476 "
                "C{h} 464 {i} 440 {j} 410 C{k} 370 {l} 300 {m} 210 Z").format(
            a=x - s * 4, b=x + s * 46, c=x + s * 16, d=x + s * 44, e=x + s * 66, f=x + s * 40,
            g=x + s * 6, h=x - s * 20, i=x - s * 40, j=x - s * 28, k=x - s * 10, l=x - s * 44,
            m=x - s * 58)
        parts.append(path(lock, fill))
        parts += strand_lines(["M{a} 240 Q{b} 320 {c} 400 Q{d} 440 {e} 466".format(
            a=x + s * 6, b=x + s * 34, c=x + s * 6, d=x + s * 20, e=x + s * 4)], hc["dark"])
    edge = mirrored([(462, 250), (428, 236), (418, 196), (400, 164), (372, 146), (340, 134),
                     (300, 122), (262, 108)])
    d = dome(62, -14, 250) + tips(edge, 8) + " Z"
    parts.append(path(d, fill))
    parts += strand_lines(["M262 20 L262 106", "M230 110 Q180 120 150 150", "M294 110 Q344 120 374 150"],
                          hc["dark"])
    parts.append(shine(CX - 70, 36, 56, hc["shine"]))
    parts.append(shine(CX + 74, 40, 40, hc["shine"]))
    return parts


def bob(pic, hc, fill):
    parts = []
    edge = [(470, 344), (438, 352), (418, 340), (418, 170), (380, 142)]
    fringe = [(380, 142), (346, 138), (312, 142), (278, 138), (246, 142), (212, 138), (178, 142), (144, 142)]
    left = [(144, 142), (106, 170), (106, 340), (86, 352), (54, 344)]
    d = (dome(54, -16, 344) + " L470 344" + tips(edge, 4) + tips(fringe, 10) + tips(left, 4) + " Z")
    parts.append(path(d, fill))
    parts += strand_lines(["M82 200 L84 330", "M442 200 L440 330", "M200 40 Q180 90 178 138",
                           "M324 40 Q344 90 346 136"], hc["dark"])
    parts.append(shine(CX - 40, 32, 90, hc["shine"], 30))
    parts.append(path("M70 230 L74 320 M454 230 L450 320", None, hc["shine"], 6, 'opacity="0.5"'))
    return parts


def puff(pic, hc, fill):
    parts = []
    outline = [(72, 250)]
    for i in range(15):                       # the cloud of curls over the top
        a = math.radians(200 + i * 140.0 / 14)
        outline.append((CX + 222 * math.cos(a), 40 + 164 * math.sin(a)))
    outline += [(452, 250)]
    fringe = [(452, 250), (420, 236), (414, 190), (396, 156), (360, 140), (322, 134), (284, 128),
              (240, 128), (202, 134), (164, 140), (128, 156), (110, 190), (104, 236), (72, 250)]
    d = "M72 250" + scallops(outline, 40) + scallops(fringe, 20) + " Z"
    parts.append(path(d, fill))
    rng = [(CX + 190 * math.cos(math.radians(a)), 30 + 120 * math.sin(math.radians(a)))
           for a in range(200, 345, 18)]
    rng += [(CX + 90 * math.cos(math.radians(a)), 20 + 60 * math.sin(math.radians(a)))
            for a in range(190, 350, 40)]
    for x, y in rng:
        parts.append(path("M%.1f %.1f a14 14 0 1 1 20 6" % (x - 10, y + 4), None, hc["shine"], 5,
                          'opacity="0.8"'))
    # a sunny headband between the puff and the fringe
    parts.append(path("M96 150 Q{c} 70 428 150".format(c=CX), None, OUT, 22))
    parts.append(path("M96 150 Q{c} 70 428 150".format(c=CX), None, "#ffd46b", 14))
    return parts


# The wash shows the hair the salon starts with: 628 strands hanging straight from the scalp
# past the chin at the sides, the fringe to the lips. Wet, it lies flat and darker, and the
# fringe parts into clumps that leave the eyes free. Roots, strand length and width as the
# salon hangs them (see strands.py), in body space.
WET_TOP, WET_SIDE_TIP, WET_LEFT, WET_RIGHT = -10, 410, 66, 458
# Fringe clumps: root middle, half width, tip x, tip y. Short over the eyes, long between them.
WET_FRINGE = [(124, 32, 118, 304), (180, 28, 186, 168), (224, 24, 230, 176), (268, 30, 268, 296),
              (312, 24, 306, 176), (356, 28, 350, 168), (402, 32, 408, 304)]


def wet_lock(x, hw, tx, ty, top=104):
    """The clump's two sides down to its tip, open at the top where it lies under the crown."""
    mid = top + (ty - top) * 0.5
    return ("M{a} {t} C{a} {m} {c} {k} {tx} {ty} C{d} {k} {b} {m} {b} {t}").format(
        a=x - hw, b=x + hw, t=top, m=mid, c=tx - hw * 0.3, d=tx + hw * 0.3, k=ty - 40, tx=tx, ty=ty)


def wet_hair(pic, hc):
    fill = pic.lg([(0, hc["base"]), (0.6, hc["base"]), (1, hc["dark"])], 0, 0, 0, 1)
    parts = []
    for side in (-1, 1):
        outer = WET_LEFT if side < 0 else WET_RIGHT
        inner = outer - side * 58
        tip = outer - side * 14
        parts.append(path("M{o} 110 C{o0} 240 {o1} 340 {t} {y} C{i1} 370 {i0} 300 {i} 150 Z".format(
            o=outer, o0=outer + side * 4, o1=outer + side * 2, t=tip, y=WET_SIDE_TIP, i1=inner + side * 8,
            i0=inner + side * 2, i=inner), fill))
        parts += strand_lines(["M{a} 200 Q{b} 300 {c} 390".format(a=outer - side * 26, b=outer - side * 22,
                                                                  c=tip - side * 2)], hc["dark"])
    parts.append(path(dome(WET_LEFT, WET_TOP, 150) + " Q{c} 90 {l} 150 Z".format(c=CX, l=WET_LEFT), fill))
    parts += strand_lines(["M{a} 16 Q{b} 70 {c} 120".format(a=CX + dx, b=CX + dx * 1.2, c=CX + dx * 1.35)
                           for dx in (-120, -60, 0, 60, 120)], hc["dark"])
    for x, hw, tx, ty in WET_FRINGE:
        parts.append(path(wet_lock(x, hw, tx, ty) + " Z", fill, None))
        parts.append(path(wet_lock(x, hw, tx, ty), None))
        parts.append(path("M{a} 124 Q{b} {m} {c} {e}".format(a=x - hw * 0.2, b=x - hw * 0.3, m=(124 + ty) / 2,
                                                             c=tx - 2, e=ty - 30),
                          None, hc["shine"], 4, 'opacity="0.55"'))
    # the wet gloss over the crown and a few drops caught in the hair
    parts.append(shine(CX - 60, 30, 80, "#ffffff", 30))
    parts.append(shine(CX + 90, 44, 36, "#ffffff", 16))
    for x, y, r in ((150, 70, 7), (360, 96, 6), (96, 300, 6), (430, 250, 7), (268, 230, 5)):
        parts.append(ellipse(x, y, r * 0.8, r, "#e6f7ff", OUT, 2.5, 'opacity="0.9"'))
        parts.append(circle(x - r * 0.25, y - r * 0.35, r * 0.25, "#ffffff", None))
    return parts


def hairdo_picture(g):
    pic = Picture(HAIRDO_W, HAIRDO_H, g["folder"] + "-hairdo", view=hairdo_view())
    pic.add(*wet_hair(pic, hair_colours(g["hair"])))
    return pic


# ---------------------------------------------------------------- portrait

def portrait_picture(g):
    """The girl's small picture: head and hairdo in a round frame."""
    span = 560.0
    view = (CX - span / 2, 230 - span / 2, span, span)
    pic = Picture(GRID, GRID, g["folder"] + "-grid", view=view)
    bg = pic.rg([(0, "#ffffff"), (1, g["top"][0])], cx=0.5, cy=0.45, r=0.6)
    frame = '<circle cx="%s" cy="230" r="%s"/>' % (CX, span / 2 - 8)
    clip = pic.clip(frame)
    inside = [circle(CX, 230, span / 2 - 8, bg, None)]
    inside += body_parts(pic, g)
    inside += overlays_in_body(pic, g)
    inside.append(group(hairdo_parts(pic, g)))
    pic.add(group(inside, 'clip-path="%s"' % clip))
    pic.add(circle(CX, 230, span / 2 - 8, None, OUT, 12))
    return pic
