"""The catalogue's pictures: hair colours, face add-ons, glasses, hats, flowers, pins.

Every accessory is centred in its picture because the salon centres it on the
finger while it is dragged. Sizes follow the girl's head (body picture
520 x 800): glasses span both eyes (132 px apart), hats cover the crown,
flowers and pins are finger-sized. The grid picker sizes its cells from
Glasses/1.png, so all glasses share one compact size.
"""

import math

from kit import (OUT, SWS, Picture, circle, ellipse, path, rect, hexrgb, lighter, darker,
                 heart, sparkle, rounded_star, poly, petals, fmt)

# The twelve tints of the colour tool, in catalogue order (types "1" to "12").
HAIR_TINTS = [(230, 72, 18), (229, 16, 173), (133, 37, 241), (0, 234, 18), (42, 232, 228),
              (255, 192, 34), (176, 119, 196), (222, 6, 25), (255, 105, 213), (5, 5, 5),
              (171, 224, 0), (47, 17, 4)]

COLOUR_SIZE = 170
GLASSES_W, GLASSES_H = 260, 120
HAT_W, HAT_H = 340, 230
FLOWER = 120
PIN = 110
ADDON = 120
ADDON_GRID = 220


# ---------------------------------------------------------------- hair colours

def hair_colour(i, rgb):
    s = COLOUR_SIZE
    pic = Picture(s, s, "colour%d" % i)
    c = s / 2.0
    plate = pic.rg([(0, "#ffffff"), (1, "#f1e8fb")], cx=0.45, cy=0.35, r=0.7)
    pic.add(circle(c, c, c - 6, plate, OUT, 5))
    lock = ("M58 30 C96 22 118 48 104 74 C92 96 120 112 116 136 C112 150 96 156 84 146 "
            "C100 126 74 110 72 88 C70 64 88 52 58 30 Z")
    fill = pic.lg([(0, lighter(rgb, 0.45)), (0.45, hexrgb(rgb)), (1, darker(rgb, 0.25))], 0, 0, 1, 1)
    pic.add(path(lock, fill, OUT, 4.5))
    pic.add(path("M74 40 C92 44 98 60 90 74", None, lighter(rgb, 0.7), 5, 'opacity="0.85"'))
    pic.add(path("M86 100 C94 112 100 124 98 136", None, darker(rgb, 0.35), 3.5, 'opacity="0.7"'))
    pic.add(sparkle(46, 112, 12, "#ffffff", OUT, 2.5))
    pic.add(sparkle(128, 46, 9, "#ffffff", OUT, 2))
    return pic


# ---------------------------------------------------------------- face add-ons

def addon_art(pic, kind, c, s):
    """One face sticker centred on (c, c), about 2s wide."""
    if kind == 1:
        fill = pic.lg([(0, "#ff9fc0"), (1, "#f0407a")], 0, 0, 0, 1)
        return [path(heart(c, c + s * 0.05, s), fill, OUT, SWS),
                ellipse(c - s * 0.45, c - s * 0.35, s * 0.18, s * 0.12, "#ffffff", None, 'opacity="0.8"')]
    if kind == 2:
        fill = pic.lg([(0, "#fff3a8"), (1, "#ffb320")], 0, 0, 0, 1)
        return [path(rounded_star(c, c + s * 0.06, s, s * 0.46), fill, OUT, SWS),
                circle(c - s * 0.2, c - s * 0.1, s * 0.1, "#ffffff", None, 'opacity="0.8"')]
    if kind == 3:
        wing = pic.lg([(0, "#b9e4ff"), (1, "#6a8cf5")], 0, 0, 1, 1)
        wing2 = pic.lg([(0, "#ffc2e2"), (1, "#c77dff")], 0, 0, 1, 1)
        parts = []
        for side in (-1, 1):
            parts.append(ellipse(c + side * s * 0.5, c - s * 0.32, s * 0.5, s * 0.42, wing, OUT, SWS,
                                 'transform="rotate(%d %s %s)"' % (side * 20, fmt(c + side * s * 0.5), fmt(c - s * 0.32))))
            parts.append(ellipse(c + side * s * 0.42, c + s * 0.4, s * 0.34, s * 0.3, wing2, OUT, SWS))
            parts.append(circle(c + side * s * 0.52, c - s * 0.36, s * 0.12, "#ffffff", None, 'opacity="0.8"'))
        parts.append(ellipse(c, c, s * 0.12, s * 0.62, "#5a3a6e", None))
        parts.append(path("M{a} {b} Q{c0} {d} {e} {f} M{g} {b} Q{h} {d} {i} {f}".format(
            a=c - s * 0.04, b=c - s * 0.58, c0=c - s * 0.1, d=c - s * 0.85, e=c - s * 0.3, f=c - s * 0.95,
            g=c + s * 0.04, h=c + s * 0.1, i=c + s * 0.3), None, OUT, 3.5))
        return parts
    if kind == 4:
        colours = ["#ff5a6e", "#ffa53c", "#ffe04a", "#5fd68a", "#5ab8ff", "#a983f0"]
        parts = []
        for k, col in enumerate(colours):
            r = s * (1.0 - k * 0.13)
            parts.append(path("M{a} {y} A{r} {r} 0 0 1 {b} {y}".format(a=fmt(c - r), b=fmt(c + r), y=fmt(c + s * 0.35),
                                                                     r=fmt(r)), None, col, s * 0.14))
        parts.append(path("M{a} {y} A{r} {r} 0 0 1 {b} {y}".format(a=fmt(c - s * 1.07), b=fmt(c + s * 1.07),
                                                                 y=fmt(c + s * 0.35), r=fmt(s * 1.07)), None, OUT, 3))
        parts.append(path("M{a} {y} A{r} {r} 0 0 1 {b} {y}".format(a=fmt(c - s * 0.28), b=fmt(c + s * 0.28),
                                                                 y=fmt(c + s * 0.35), r=fmt(s * 0.28)), None, OUT, 3))
        for side in (-1, 1):
            parts.append(circle(c + side * s * 0.72, c + s * 0.45, s * 0.26, "#ffffff", OUT, 3.5))
            parts.append(circle(c + side * s * 0.52, c + s * 0.5, s * 0.2, "#ffffff", OUT, 3.5))
        return parts
    if kind == 5:
        body = pic.lg([(0, "#ff6b6b"), (1, "#d7263d")], 0, 0, 0, 1)
        parts = [circle(c, c - s * 0.62, s * 0.3, "#3b2a4a", OUT, SWS),
                 ellipse(c, c + s * 0.1, s * 0.78, s * 0.72, body, OUT, SWS),
                 path("M{c} {a} L{c} {b}".format(c=fmt(c), a=fmt(c - s * 0.6), b=fmt(c + s * 0.8)), None, OUT, 4)]
        for dx, dy, r in ((-0.38, -0.12, 0.15), (0.38, -0.12, 0.15), (-0.42, 0.38, 0.13), (0.42, 0.38, 0.13)):
            parts.append(circle(c + dx * s, c + dy * s, r * s, "#3b2a4a", None))
        parts.append(ellipse(c - s * 0.3, c - s * 0.3, s * 0.12, s * 0.08, "#ffffff", None, 'opacity="0.7"'))
        for side in (-1, 1):
            parts.append(path("M{a} {b} q{d} -14 {e} -18".format(a=fmt(c + side * s * 0.1), b=fmt(c - s * 0.85),
                                                               d=side * 4, e=side * 12), None, OUT, 3))
        return parts
    gem = pic.lg([(0, "#e6fbff"), (0.5, "#7fe3ff"), (1, "#3d9bf0")], 0, 0, 1, 1)
    top = [(c - s * 0.8, c - s * 0.25), (c - s * 0.4, c - s * 0.75), (c + s * 0.4, c - s * 0.75),
           (c + s * 0.8, c - s * 0.25), (c, c + s * 0.9)]
    return [path(poly(top), gem, OUT, SWS),
            path("M{a} {y} L{b} {y} M{c1} {t} L{d} {y} L{c0} {tip} L{e} {y} L{f} {t}".format(
                a=fmt(c - s * 0.8), b=fmt(c + s * 0.8), y=fmt(c - s * 0.25), t=fmt(c - s * 0.75),
                c1=fmt(c - s * 0.4), d=fmt(c - s * 0.28), c0=fmt(c), tip=fmt(c + s * 0.9), e=fmt(c + s * 0.28),
                f=fmt(c + s * 0.4)), None, OUT, 3),
            sparkle(c + s * 0.85, c - s * 0.8, s * 0.28, "#ffffff", OUT, 2.5),
            sparkle(c - s * 0.9, c + s * 0.4, s * 0.2, "#ffffff", OUT, 2)]


def addon_ingame(kind):
    pic = Picture(ADDON, ADDON, "addon%d" % kind)
    pic.add(*addon_art(pic, kind, ADDON / 2.0, ADDON * 0.36))
    return pic


def addon_grid(kind):
    s = ADDON_GRID
    pic = Picture(s, s, "addongrid%d" % kind)
    plate = pic.rg([(0, "#ffffff"), (1, "#ffe0f0")], cx=0.45, cy=0.35, r=0.7)
    pic.add(circle(s / 2.0, s / 2.0, s / 2.0 - 6, plate, OUT, 5))
    pic.add(*addon_art(pic, kind, s / 2.0, s * 0.3))
    return pic


# ---------------------------------------------------------------- glasses

LENS = ((GLASSES_W / 2.0 - 66, GLASSES_H / 2.0), (GLASSES_W / 2.0 + 66, GLASSES_H / 2.0))


def lens_tint(pic, top, bottom, opacity=0.55):
    return pic.lg([(0, top, opacity), (1, bottom, opacity)], 0, 0, 0, 1)


def glare(x, y, r):
    return path("M{a} {b} Q{c} {d} {e} {f}".format(a=fmt(x - r * 0.55), b=fmt(y + r * 0.1), c=fmt(x - r * 0.5),
                                                 d=fmt(y - r * 0.5), e=fmt(x), f=fmt(y - r * 0.6)),
                None, "#ffffff", 5, 'opacity="0.85"')


def frame_bits(colour, y=None, bridge=None):
    """Temples sticking out at both sides and the bridge over the nose."""
    y = GLASSES_H / 2.0 - 10 if y is None else y
    (lx, _), (rx, _) = LENS
    b = bridge if bridge is not None else "M{a} {y} Q{c} {t} {d} {y}".format(
        a=fmt(lx + 40), d=fmt(rx - 40), c=fmt(GLASSES_W / 2.0), y=fmt(y), t=fmt(y - 14))
    parts = []
    for x0, x1 in ((6, lx - 44), (GLASSES_W - 6, rx + 44)):
        parts.append(path("M%s %s L%s %s" % (fmt(x0), fmt(y - 6), fmt(x1), fmt(y)), None, OUT, 12))
        parts.append(path("M%s %s L%s %s" % (fmt(x0), fmt(y - 6), fmt(x1), fmt(y)), None, colour, 6))
    parts.append(path(b, None, OUT, 13))
    parts.append(path(b, None, colour, 7))
    return parts


def ring(d, colour, width=10):
    """A frame line: the outline colour under a coloured stroke."""
    return [path(d, None, OUT, width + 6), path(d, None, colour, width)]


def circle_d(x, y, r):
    return "M{a} {y} A{r} {r} 0 1 0 {b} {y} A{r} {r} 0 1 0 {a} {y} Z".format(
        a=fmt(x - r), b=fmt(x + r), y=fmt(y), r=fmt(r))


def rounded_rect_d(x, y, w, h, r):
    return ("M{a} {t} L{b} {t} Q{R} {t} {R} {u} L{R} {v} Q{R} {B} {b} {B} L{a} {B} Q{L} {B} {L} {v} "
            "L{L} {u} Q{L} {t} {a} {t} Z").format(a=fmt(x - w / 2 + r), b=fmt(x + w / 2 - r), t=fmt(y - h / 2),
                                                 B=fmt(y + h / 2), L=fmt(x - w / 2), R=fmt(x + w / 2),
                                                 u=fmt(y - h / 2 + r), v=fmt(y + h / 2 - r))


def glasses(kind):
    pic = Picture(GLASSES_W, GLASSES_H, "glasses%d" % kind)
    parts = []
    if kind == 1:       # round pink
        col, tint = "#ff7fbf", lens_tint(pic, "#d4f0ff", "#8fd3ff")
        shapes = [circle_d(x, y, 42) for x, y in LENS]
    elif kind == 2:     # stars
        col, tint = "#ffc93c", lens_tint(pic, "#fff7c2", "#ffb347")
        shapes = [rounded_star(x, y + 4, 54, 28) for x, y in LENS]
    elif kind == 3:     # hearts
        col, tint = "#f0407a", lens_tint(pic, "#ffd0e4", "#ff7fbf")
        shapes = [heart(x, y + 2, 44) for x, y in LENS]
    elif kind == 4:     # purple cat eyes
        col, tint = "#a983f0", lens_tint(pic, "#efe4ff", "#c6a8ff")
        shapes = []
        for side, (x, y) in zip((-1, 1), LENS):
            shapes.append("M{a} {y0} Q{a} {b} {x} {b} Q{c} {b} {c} {y0} Q{d} {t} {x} {t2} Q{e} {t3} {a} {y0} Z".format(
                a=fmt(x - 44), c=fmt(x + 44), x=fmt(x), y0=fmt(y - 8), b=fmt(y + 36), t=fmt(y - 46),
                t2=fmt(y - 34), t3=fmt(y - 30), d=fmt(x + side * 50 if side > 0 else x + 40),
                e=fmt(x - 50 if side < 0 else x - 40)))
    elif kind == 5:     # blue sunglasses
        col, tint = "#3d8cf0", lens_tint(pic, "#3b3f7a", "#1d1f45", 0.9)
        shapes = [rounded_rect_d(x, y, 92, 70, 26) for x, y in LENS]
    elif kind == 6:     # green square
        col, tint = "#4fcfa5", lens_tint(pic, "#e6fff5", "#a6f0d6")
        shapes = [rounded_rect_d(x, y, 88, 72, 14) for x, y in LENS]
    elif kind == 7:     # flowers
        col, tint = "#ff9f6b", lens_tint(pic, "#fff0e0", "#ffc59e")
        shapes = [circle_d(x, y, 34) for x, y in LENS]
    else:               # rainbow party
        col, tint = "#ffffff", lens_tint(pic, "#fdfcff", "#d9c2ff")
        shapes = [circle_d(x, y, 42) for x, y in LENS]
    if kind == 7:
        for x, y in LENS:
            parts.append('<g transform="translate(%s %s)">' % (fmt(x), fmt(y)) +
                         "".join(circle(46 * math.cos(math.radians(a)), 46 * math.sin(math.radians(a)), 15,
                                        "#ff7fbf", OUT, 4) for a in range(0, 360, 45)) + "</g>")
    parts += frame_bits(col if kind != 8 else "#ffc93c")
    for d in shapes:
        parts.append(path(d, tint, None))
    if kind == 8:
        for d in shapes:
            parts += [path(d, None, OUT, 18)]
        colours = ["#ff5a6e", "#ffc93c", "#5fd68a", "#5ab8ff", "#a983f0"]
        for k, (x, y) in enumerate(LENS):
            for j, c in enumerate(colours):
                a0 = j * 72
                parts.append(path("M{a} {b} A42 42 0 0 1 {c} {d}".format(
                    a=fmt(x + 42 * math.cos(math.radians(a0))), b=fmt(y + 42 * math.sin(math.radians(a0))),
                    c=fmt(x + 42 * math.cos(math.radians(a0 + 73))), d=fmt(y + 42 * math.sin(math.radians(a0 + 73)))),
                    None, c, 11))
    else:
        for d in shapes:
            parts += ring(d, col, 10 if kind != 7 else 8)
    for x, y in LENS:
        parts.append(glare(x - 6, y - 4, 30))
    if kind == 4:
        for x, y in ((LENS[0][0] - 40, LENS[0][1] - 30), (LENS[1][0] + 40, LENS[1][1] - 30)):
            parts.append(sparkle(x, y, 11, "#ffffff", OUT, 2.5))
    if kind == 8:
        parts.append(sparkle(GLASSES_W / 2.0, 18, 14, "#fff3a8", OUT, 3))
        parts.append(sparkle(16, 22, 10, "#ffffff", OUT, 2.5))
        parts.append(sparkle(GLASSES_W - 16, 22, 10, "#ffffff", OUT, 2.5))
    pic.add(*parts)
    return pic


# ---------------------------------------------------------------- hats

def hat(kind):
    pic = Picture(HAT_W, HAT_H, "hat%d" % kind)
    cx = HAT_W / 2.0
    p = []
    if kind == 1:       # red baseball cap
        fill = pic.lg([(0, "#ff8a8a"), (1, "#e0344a")], 0, 0, 0, 1)
        p.append(path("M70 170 C60 70 130 24 {c} 24 C230 24 290 70 280 170 Z".format(c=cx), fill))
        p.append(path("M60 166 Q{c} 140 300 166 Q318 196 300 206 Q{c} 184 60 206 Q40 196 60 166 Z".format(c=cx),
                      "#c92a3e"))
        p.append(path("M{c} 28 L{c} 164 M118 40 Q110 100 118 156 M232 40 Q240 100 232 156".format(c=cx),
                      None, OUT, 3.5, 'opacity="0.6"'))
        p.append(circle(cx, 26, 10, "#ffffff", OUT, 4))
        p.append(path(rounded_star(cx, 110, 30, 14), "#fff3a8", OUT, 4))
        p.append(path("M96 80 Q110 54 140 44", None, "#ffffff", 8, 'opacity="0.6"'))
    elif kind == 2:     # beanie with pom-pom
        fill = pic.lg([(0, "#ffc2e2"), (1, "#ff7fbf")], 0, 0, 0, 1)
        p.append(path("M60 176 C54 84 110 44 {c} 44 C240 44 296 84 290 176 Z".format(c=cx), fill))
        p.append(rect(50, 160, 250, 46, 22, "#ffffff"))
        for x in range(74, 290, 26):
            p.append(path("M%d 166 L%d 200" % (x, x), None, "#f0d2e8", 5))
        for x in range(100, 260, 36):
            p.append(path("M%d 70 Q%d 110 %d 156" % (x, x - 6, x), None, "#ffffff", 4, 'opacity="0.6"'))
        p.append(circle(cx, 40, 30, "#ffffff"))
        p.append(circle(cx - 8, 32, 9, "#ffe9f4", None))
    elif kind == 3:     # straw sun hat
        straw = pic.lg([(0, "#fff0b0"), (1, "#f0c45c")], 0, 0, 0, 1)
        p.append(ellipse(cx, 168, 164, 46, straw))
        p.append(path("M92 168 C86 70 130 40 {c} 40 C220 40 264 70 258 168 Z".format(c=cx), straw))
        p.append(path("M92 142 Q{c} 162 258 142 L260 168 Q{c} 188 90 168 Z".format(c=cx), "#8fd3ff", OUT, 4))
        p.append(petals(240, 150, 5, 26, 22, "#ff7fbf", OUT, 3.5))
        p.append(circle(240, 150, 9, "#ffe04a", OUT, 3))
        p.append(path("M120 70 Q130 56 150 50", None, "#ffffff", 7, 'opacity="0.7"'))
        p.append(path("M40 176 Q{c} 214 300 176".format(c=cx), None, "#e0aa3e", 4, 'opacity="0.7"'))
    elif kind == 4:     # party cone
        fill = pic.lg([(0, "#b9f3ff"), (1, "#5ab8ff")], 0, 0, 0, 1)
        p.append(path("M{c} 24 L250 190 Q{c} 214 90 190 Z".format(c=cx), fill))
        for x, y, col in ((cx - 20, 90, "#ff7fbf"), (cx + 26, 130, "#ffe04a"), (cx - 40, 160, "#a983f0"),
                          (cx + 8, 60, "#ffe04a"), (cx + 60, 176, "#ff7fbf"), (cx - 6, 180, "#5fd68a")):
            p.append(circle(x, y, 11, col, OUT, 3))
        p.append(path("M86 190 Q{c} 222 254 190".format(c=cx), None, "#ffffff", 14))
        p.append(path("M86 190 Q{c} 222 254 190".format(c=cx), None, OUT, 3, 'opacity="0.5"'))
        p.append(petals(cx, 22, 7, 24, 16, "#ff7fbf", OUT, 3.5))
        p.append(circle(cx, 22, 9, "#ffe04a", OUT, 3))
    elif kind == 5:     # captain's cap
        fill = pic.lg([(0, "#ffffff"), (1, "#dfe6f5")], 0, 0, 0, 1)
        p.append(path("M50 100 Q{c} 30 290 100 Q300 130 270 146 L80 146 Q40 130 50 100 Z".format(c=cx), fill))
        p.append(rect(80, 140, 190, 40, 12, "#3d5fbf"))
        p.append(path("M84 178 Q{c} 212 266 178 Q{c} 196 84 178 Z".format(c=cx), "#2a3f80"))
        p.append(circle(cx, 112, 20, "#ffc93c", OUT, 4))
        p.append(path("M{a} 112 L{b} 112 M{c} 102 L{c} 122".format(a=cx - 10, b=cx + 10, c=cx), None, OUT, 3))
        p.append(path("M110 158 L240 158", None, "#ffc93c", 5))
    elif kind == 6:     # golden crown
        gold = pic.lg([(0, "#fff3a8"), (1, "#ffb320")], 0, 0, 0, 1)
        pts = [(70, 190), (60, 70), (115, 130), (cx, 40), (225, 130), (280, 70), (270, 190)]
        p.append(path(poly(pts), gold))
        p.append(rect(66, 160, 208, 36, 12, gold))
        for x, col in ((110, "#ff5a6e"), (cx, "#5ab8ff"), (230, "#5fd68a")):
            p.append(circle(x, 178, 10, col, OUT, 3))
        for x, y in ((60, 66), (cx, 36), (280, 66)):
            p.append(circle(x, y, 12, "#ffffff", OUT, 4))
        p.append(sparkle(120, 100, 12, "#ffffff", OUT, 2.5))
    elif kind == 7:     # bunny ears headband
        pink = pic.lg([(0, "#ffffff"), (1, "#f2e6ff")], 0, 0, 0, 1)
        for side in (-1, 1):
            x = cx + side * 56
            p.append(ellipse(x, 92, 34, 80, pink, OUT, 5, 'transform="rotate(%d %s 92)"' % (side * 14, fmt(x))))
            p.append(ellipse(x, 98, 16, 56, "#ffb3d4", None, 'transform="rotate(%d %s 98)"' % (side * 14, fmt(x))))
        p.append(path("M50 214 Q{c} 120 290 214".format(c=cx), None, OUT, 22))
        p.append(path("M50 214 Q{c} 120 290 214".format(c=cx), None, "#ff7fbf", 14))
        p.append(path(heart(cx, 170, 16), "#ffffff", OUT, 3.5))
    else:               # unicorn horn with flowers
        horn = pic.lg([(0, "#fff8d6"), (1, "#ffc93c")], 0, 0, 1, 1)
        p.append(path("M50 214 Q{c} 130 290 214".format(c=cx), None, OUT, 22))
        p.append(path("M50 214 Q{c} 130 290 214".format(c=cx), None, "#c6a8ff", 14))
        p.append(path("M{a} 170 L{c} 14 L{b} 170 Q{c} 184 {a} 170 Z".format(a=cx - 34, b=cx + 34, c=cx), horn))
        for y in (60, 100, 140):
            p.append(path("M{a} {y} Q{c} {y2} {b} {y0}".format(a=cx - 34 * (y - 14) / 156.0, b=cx + 34 * (y - 14) / 156.0,
                                                                c=cx, y=y + 8, y2=y + 20, y0=y - 6), None, OUT, 3.5))
        for x, col in ((cx - 70, "#ff7fbf"), (cx + 70, "#8fd3ff"), (cx - 110, "#ffe04a"), (cx + 110, "#ff9f6b")):
            y = 214 - 84 * (1 - ((x - cx) / 120.0) ** 2) * 0.9 - 4
            p.append(petals(x, y, 5, 22, 18, col, OUT, 3))
            p.append(circle(x, y, 7, "#ffffff", OUT, 3))
        p.append(sparkle(cx + 56, 40, 14, "#ffffff", OUT, 3))
    pic.add(*p)
    return pic


# ---------------------------------------------------------------- flowers

def flower(kind):
    s = FLOWER
    c = s / 2.0
    pic = Picture(s, s, "flower%d" % kind)
    p = []
    if kind == 1:       # pink blossom
        p.append(petals(c, c, 5, 48, 40, pic.rg([(0, "#ffe0f0"), (1, "#ff7fbf")], cx=0.5, cy=0.9, r=0.9)))
        p.append(circle(c, c, 15, "#ffe04a", OUT, SWS))
    elif kind == 2:     # red rose
        rose = pic.rg([(0, "#ff8a9a"), (1, "#d7263d")], cx=0.4, cy=0.35, r=0.7)
        for side in (-1, 1):
            p.append(ellipse(c + side * 34, c + 34, 20, 11, "#5fd68a", OUT, SWS,
                             'transform="rotate(%d %s %s)"' % (side * 30, fmt(c + side * 34), fmt(c + 34))))
        p.append(circle(c, c, 44, rose))
        p.append(path("M{a} {b} C{c0} {d} {e} {f} {g} {h} C{i} {j} {k} {l} {m} {n}".format(
            a=c - 4, b=c - 2, c0=c + 14, d=c - 14, e=c + 22, f=c + 12, g=c, h=c + 20,
            i=c - 26, j=c + 22, k=c - 30, l=c - 20, m=c - 2, n=c - 28), None, OUT, SWS))
        p.append(path("M{a} {b} Q{c0} {d} {e} {f}".format(a=c + 16, b=c - 34, c0=c + 38, d=c - 20, e=c + 34, f=c + 8),
                      None, OUT, SWS))
    elif kind == 3:     # sunflower
        p.append(petals(c, c, 12, 50, 20, pic.lg([(0, "#fff3a8"), (1, "#ffb320")], 0, 0, 0, 1), OUT, 3.5))
        p.append(circle(c, c, 22, "#8a5a2b", OUT, SWS))
        for dx, dy in ((-8, -6), (6, -9), (9, 5), (-4, 9), (0, 0)):
            p.append(circle(c + dx, c + dy, 3, "#5a3a1e", None))
    elif kind == 4:     # forget-me-not bunch
        for x, y, r in ((c - 22, c - 14, 22), (c + 22, c - 18, 22), (c, c + 20, 24)):
            p.append(petals(x, y, 5, r, r * 0.95, "#8fd3ff", OUT, 3.5))
            p.append(circle(x, y, r * 0.32, "#ffe04a", OUT, 3))
    elif kind == 5:     # tulip
        p.append(path("M{c} {a} Q{b} {d} {c} {e}".format(c=c, a=c + 8, b=c + 8, d=c + 30, e=c + 56), None, OUT, 9))
        p.append(path("M{c} {a} Q{b} {d} {c} {e}".format(c=c, a=c + 8, b=c + 8, d=c + 30, e=c + 56), None,
                      "#5fd68a", 4))
        p.append(ellipse(c + 20, c + 38, 16, 8, "#5fd68a", OUT, 3.5, 'transform="rotate(-30 %s %s)"' % (c + 20, c + 38)))
        tulip = pic.lg([(0, "#e3d0ff"), (1, "#a983f0")], 0, 0, 0, 1)
        p.append(path("M{a} {t} L{b} {m} L{c} {t} L{d} {m} L{e} {t} Q{f} {g} {c} {h} Q{i} {g} {a} {t} Z".format(
            a=c - 34, b=c - 16, c=c, d=c + 16, e=c + 34, t=c - 34, m=c - 18, f=c + 40, g=c + 6, h=c + 16, i=c - 40),
            tulip, OUT, SWS))
    elif kind == 6:     # white daisy
        p.append(petals(c, c, 14, 48, 16, "#ffffff", OUT, 3))
        p.append(circle(c, c, 16, pic.rg([(0, "#fff3a8"), (1, "#ffb320")]), OUT, SWS))
    elif kind == 7:     # hibiscus
        p.append(petals(c, c, 5, 52, 46, pic.rg([(0, "#ffd0a0"), (1, "#ff5a3c")], cx=0.5, cy=0.9, r=0.9)))
        p.append(circle(c, c, 12, "#d7263d", None))
        p.append(path("M{c} {c} L{a} {b}".format(c=c, a=c + 22, b=c - 22), None, "#ffe04a", 5))
        p.append(circle(c + 24, c - 24, 6, "#ffe04a", OUT, 3))
    else:               # rainbow flower
        colours = ["#ff5a6e", "#ffa53c", "#ffe04a", "#5fd68a", "#5ab8ff", "#a983f0"]
        for k, col in enumerate(colours):
            p.append(petals(c, c, 1, 48, 34, col, OUT, SWS, turn=k * 60))
        p.append(circle(c, c, 15, "#ffffff", OUT, SWS))
        p.append(sparkle(c + 40, c - 42, 10, "#ffffff", OUT, 2.5))
    p.append(sparkle(c - 14, c - 14, 5, "#ffffff", None) if kind in (1, 6) else "")
    pic.add(*p)
    return pic


# ---------------------------------------------------------------- pins

def pin(kind):
    s = PIN
    c = s / 2.0
    pic = Picture(s, s, "pin%d" % kind)
    p = []
    if kind == 1:       # bow
        bow = pic.lg([(0, "#ffc2e2"), (1, "#ec4f9f")], 0, 0, 0, 1)
        for side in (-1, 1):
            p.append(path("M{c} {c} C{a} {b} {d} {e} {d} {c} C{d} {f} {a} {g} {c} {c} Z".format(
                c=c, a=c + side * 20, b=c - 34, d=c + side * 50, e=c - 36, f=c + 36, g=c + 34), bow))
        p.append(ellipse(c, c, 12, 16, "#ff7fbf"))
    elif kind == 2:     # star clip
        p.append(path(rounded_star(c, c + 3, 48, 22), pic.lg([(0, "#fff3a8"), (1, "#ffb320")], 0, 0, 0, 1)))
        p.append(circle(c - 10, c - 6, 5, "#ffffff", None, 'opacity="0.9"'))
    elif kind == 3:     # heart clip
        p.append(path(heart(c, c + 3, 44), pic.lg([(0, "#ff9fc0"), (1, "#e0344a")], 0, 0, 0, 1)))
        p.append(ellipse(c - 20, c - 16, 8, 5, "#ffffff", None, 'opacity="0.9"'))
    elif kind == 4:     # butterfly clip
        wing = pic.lg([(0, "#b9e4ff"), (1, "#5ab8ff")], 0, 0, 1, 1)
        for side in (-1, 1):
            p.append(ellipse(c + side * 24, c - 14, 24, 22, wing))
            p.append(ellipse(c + side * 20, c + 20, 17, 15, "#c6a8ff"))
            p.append(circle(c + side * 26, c - 16, 7, "#ffffff", None, 'opacity="0.85"'))
        p.append(ellipse(c, c + 2, 6, 32, OUT, None))
    elif kind == 5:     # barrette with gems
        p.append(rect(8, c - 18, s - 16, 36, 18, pic.lg([(0, "#c8f7e6"), (1, "#4fcfa5")], 0, 0, 0, 1)))
        for x, col in ((28, "#ff7fbf"), (c, "#ffe04a"), (s - 28, "#8fd3ff")):
            p.append(circle(x, c, 10, col, OUT, 3.5))
            p.append(circle(x - 3, c - 3, 3, "#ffffff", None))
    elif kind == 6:     # strawberry
        berry = pic.lg([(0, "#ff8a8a"), (1, "#e0344a")], 0, 0, 0, 1)
        p.append(path("M{c} {b} C{a} {d} {e} {f} {c} {g} C{h} {f} {i} {d} {c} {b} Z".format(
            c=c, b=c + 48, a=c - 30, d=c + 30, e=c - 58, f=c - 30, g=c - 24, h=c + 58, i=c + 30), berry))
        for dx, dy in ((-16, -4), (10, -8), (-4, 12), (18, 10), (0, 28), (-20, 18)):
            p.append(ellipse(c + dx, c + dy, 2.5, 4, "#fff3a8", None))
        p.append(path(rounded_star(c, c - 30, 22, 9, 5, 90), "#5fd68a", OUT, 3.5))
    elif kind == 7:     # rainbow clip
        colours = ["#ff5a6e", "#ffc93c", "#5fd68a", "#5ab8ff"]
        for k, col in enumerate(colours):
            r = 44 - k * 10
            p.append(path("M{a} {y} A{r} {r} 0 0 1 {b} {y}".format(a=c - r, b=c + r, y=c + 14, r=r), None, col, 10))
        p.append(path("M{a} {y} A44 44 0 0 1 {b} {y} M{a2} {y} A4 4 0 0 1 {b2} {y}".format(
            a=c - 49, b=c + 49, a2=c - 9, b2=c + 9, y=c + 14), None, OUT, 3))
        p.append(circle(c - 36, c + 20, 14, "#ffffff", OUT, 3.5))
        p.append(circle(c + 36, c + 20, 14, "#ffffff", OUT, 3.5))
    else:               # diamond crown pin
        gold = pic.lg([(0, "#fff3a8"), (1, "#ffb320")], 0, 0, 0, 1)
        p.append(path(poly([(16, 80), (12, 30), (36, 54), (c, 18), (74, 54), (98, 30), (94, 80)]), gold))
        p.append(rect(14, 72, 82, 18, 8, gold))
        p.append(path(poly([(c - 14, 50), (c, 36), (c + 14, 50), (c, 68)]), "#8fe8ff", OUT, 3.5))
        p.append(sparkle(94, 14, 9, "#ffffff", OUT, 2.5))
    pic.add(*p)
    return pic


def pictures():
    out = {}
    for i, rgb in enumerate(HAIR_TINTS, 1):
        out["GridItems/HairColor/%d.png" % i] = hair_colour(i, rgb)
    for k in range(1, 7):
        out["GridItems/Addons/Grid/%d.png" % k] = addon_grid(k)
        out["GridItems/Addons/InGame/%d.png" % k] = addon_ingame(k)
    for k in range(1, 9):
        out["GridItems/Glasses/%d.png" % k] = glasses(k)
        out["GridItems/Hats/%d.png" % k] = hat(k)
        out["GridItems/Flowers/%d.png" % k] = flower(k)
        out["GridItems/Pins/%d.png" % k] = pin(k)
    return out

