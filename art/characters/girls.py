"""The four girls: body, open eyes and pupils, closed eyes, mouths, chest, hairdos, portrait.

The body picture is drawn around the places the game puts things on it (all
as fractions of the picture, measured from its lower-left corner):
  - the 628 hair roots lie inside x 0.166-0.843, y 0.736-0.994, so the skull
    fills that band and carries a hair-coloured cap under the strands;
  - the open/closed eyes are centred at (0.52, 0.747), the smile at
    (0.515, 0.584): the face leaves those spots as plain skin;
  - the washing scene puts the default hairdo, scaled 0.9, at (0.5, 0.819): it
    is the salon's starting hair drawn from the strands (hairdo.py), dry and wet.
Shapes are written in the body's own SVG space (y grows downward).
"""

import hairdo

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
HAIRDO_W, HAIRDO_H = 460, 392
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
         top=("#ff9fd2", "#ec4f9f"), trim="#ffffff", style="dots"),
    dict(folder="girl_2", hair=(213, 185, 128), skin="#e9b98f", skin_shade="#d39b70",
         blush="#f5837f", iris="#3fbf7f", brows=(160, 125, 70), freckles=False,
         top=("#8ee8e0", "#2bb7c4"), trim="#fff3a8", style="star"),
    dict(folder="girl_3", hair=(41, 22, 6), skin="#f8dcbd", skin_shade="#eabf97",
         blush="#ffa3a3", iris="#6b3f22", brows=(41, 22, 6), freckles=False,
         top=("#fff3a8", "#ffc93c"), trim="#ff7fbf", style="flower"),
    dict(folder="girl_4", hair=(41, 22, 6), skin="#8b5636", skin_shade="#6f4027",
         blush="#d9646e", iris="#7a4424", brows=(35, 18, 5), freckles=False,
         top=("#d9c2ff", "#9b6cf0"), trim="#ffd46b", style="stripes"),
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


# The chest: the shoulders, the top of the arms and the collar over the body's own, which the
# game lifts a little with every breath; drawn from that band of the body picture, so at rest
# it covers it exactly. Its lower edge stays behind the shelf of the washing scene and the
# salon, where the rise would show a seam: 0.325 of the body from its bottom (see Girl.cpp).
CHEST_TOP, CHEST_BOTTOM = 440, 540


def chest_parts(pic, g):
    """The top, the neck with the chin's shadow, and the collar."""
    parts = torso(pic, g)
    parts.append(path("M222 360 L222 470 Q{c} 492 302 470 L302 360 Z".format(c=CX), g["skin"]))
    parts.append(path("M222 392 Q{c} 430 302 392 L302 372 L222 372 Z".format(c=CX), g["skin_shade"], None))
    return parts + collar(pic, g)


def chest_picture(g):
    pic = Picture(BW, CHEST_BOTTOM - CHEST_TOP, g["folder"] + "-chest",
                  view=(0, CHEST_TOP, BW, CHEST_BOTTOM - CHEST_TOP))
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


def hairdo_picture(root, g, wet=False):
    """The salon's starting hair for the washing scene: dry, or wet from the shower to the towel."""
    return hairdo.picture(root, g["folder"] + ("-wet" if wet else "-dry"), g["hair"], (HAIRDO_W, HAIRDO_H),
                          hairdo_view(), BW, BH, wet)


# ---------------------------------------------------------------- portrait

def portrait_picture(root, g):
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
    inside.append(group(hairdo.hair(pic, root, g["hair"], BW, BH, wet=False)))
    pic.add(group(inside, 'clip-path="%s"' % clip))
    pic.add(circle(CX, 230, span / 2 - 8, None, OUT, 12))
    return pic
