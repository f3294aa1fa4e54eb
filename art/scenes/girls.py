"""Head-and-shoulders portraits of the four girls for the selection screen and the icon."""
import base64
import math
import os
import struct
import sys

from svglib import *  # noqa: F401,F403
import svglib as L

IMAGES = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "Images")

GIRLS = {
    # Drawn to match the girls of the salon (same skin and hair colour); used only when their
    # pictures are not there to be framed, which frame the salon's starting hairdo itself.
    1: dict(skin="#fde3cf", shade="#f3c2a4", hair=("#8a6a45", "#46351d"), hair_line="#2e2212",
            top=L.PINK, eye="#4aa8f0", card=("#fff6fb", "#ffc2e2"), style="wavy", freckles=True),
    2: dict(skin="#e9b98f", shade="#d39b70", hair=("#f3dfaa", "#c9a86a"), hair_line="#8a6d3a",
            top=("#8ee8e0", "#2bb7c4"), eye="#3fbf7f", card=("#f4fff9", "#a8ecd4"), style="long"),
    3: dict(skin="#f8dcbd", shade="#eabf97", hair=("#3d3346", "#14101a"), hair_line="#0b0810",
            top=L.YELLOW, eye="#6b3f22", card=("#fffbea", "#ffe38a"), style="bangs"),
    4: dict(skin="#8b5636", shade="#6f4027", hair=("#4a3530", "#1e1414"), hair_line="#120c0c",
            top=L.LILAC, eye="#7a4424", card=("#fbf6ff", "#d8c2ff"), style="curly"),
}


def _curls(cx, cy, rx, ry, n, r, fill, stroke):
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        out.append(circle(cx + rx * math.cos(a), cy + ry * math.sin(a), r, fill, stroke, 4))
    return "".join(out)


def head(c, g):
    """A girl drawn around a head centred at (130, 128), about 260 wide and 300 tall."""
    skin, shade = g["skin"], g["shade"]
    hair = c.lg(list(g["hair"]))
    hl = g["hair_line"]
    out = []
    style = g["style"]
    # Hair behind the head.
    if style == "long":
        out.append(path("M50 110 Q46 30 130 28 Q214 30 210 110 L222 268 Q130 292 38 268 Z", hair, OUT, 5))
    elif style == "curly":
        out.append(_curls(130, 112, 98, 86, 16, 34, hair, OUT))
        out.append(ellipse(130, 112, 104, 92, hair, None))
    elif style == "bangs":
        out.append(path("M52 112 Q50 32 130 30 Q210 32 208 112 L214 262 L46 262 Z", hair, OUT, 5))
    elif style == "wavy":
        out.append(path("M54 110 Q48 28 130 28 Q212 28 206 110 Q226 150 208 190 Q226 230 200 262 L60 262"
                        " Q34 230 52 190 Q34 150 54 110 Z", hair, OUT, 5))
    # Shoulders and top.
    out.append(path("M20 300 Q24 222 100 210 L160 210 Q236 222 240 300 Z", c.lg(list(g["top"])), OUT, 5))
    out.append(path("M104 210 Q130 236 156 210", "#ffffff", OUT, 4))
    out.append(rect(112, 178, 36, 40, 12, skin, OUT, 4))
    out.append(path("M112 196 Q130 208 148 196", "none", shade, 6))
    # Ears and face.
    for x in (66, 194):
        out.append(ellipse(x, 136, 13, 17, skin, OUT, 4))
    out.append(ellipse(130, 128, 66, 72, c.lg([skin, skin, shade]), OUT, 5))
    # Eyes, lashes, brows.
    for x in (104, 156):
        out.append(ellipse(x, 136, 15, 18, "#ffffff", OUT, 3.5))
        out.append(circle(x + 1, 139, 11, g["eye"], None))
        out.append(circle(x + 1, 139, 6, "#1d1320", None))
        out.append(circle(x - 3, 134, 4, "#ffffff", None))
        out.append(circle(x + 5, 144, 2, "#ffffff", None))
        side = -1 if x < 130 else 1
        out.append(path("M%s %s Q%s %s %s %s" % (x - 15, 128, x, 114, x + 15, 128), "none", OUT, 4))
        out.append(line(x + side * 14, 126, x + side * 20, 120, OUT, 3.5))
        out.append(path("M%s %s Q%s %s %s %s" % (x - 12, 108, x, 102, x + 12, 108), "none", hl, 4))
    # Cheeks, nose, smile.
    out.append(ellipse(90, 162, 12, 7, "#ff8fb8", None, 'opacity="0.55"'))
    out.append(ellipse(170, 162, 12, 7, "#ff8fb8", None, 'opacity="0.55"'))
    out.append(path("M127 152 Q130 156 133 152", "none", shade, 4))
    out.append(path("M114 168 Q130 186 146 168 Q130 174 114 168 Z", "#ff6f9a", OUT, 3.5))
    if g.get("freckles"):
        for x, y in ((84, 150), (92, 156), (78, 158), (170, 156), (178, 150), (182, 158), (124, 150), (136, 150)):
            out.append(circle(x, y, 2.3, "#c9764d", None))
    # Hair in front of the face.
    if style == "long":
        out.append(path("M62 120 Q60 52 130 48 Q198 50 198 118 Q176 84 140 74 Q120 104 62 120 Z", hair, OUT, 5))
        out.append(path("M90 64 Q120 54 150 62", "none", "#ffffff", 5, 'opacity="0.6"'))
        out.append(circle(184, 82, 12, "#ff7fbf", OUT, 4))
        out.append(circle(184, 82, 5, "#ffffff", None))
    elif style == "curly":
        out.append(_curls(130, 66, 58, 18, 7, 18, hair, OUT))
        out.append(ellipse(130, 66, 62, 22, hair, None))
        out.append(path("M86 60 Q130 40 176 60", "none", "#8a6d63", 4, 'opacity="0.7"'))
        out.append(path("M70 86 Q130 66 190 86", "none", "#ffd84a", 9))
        out.append(path("M70 86 Q130 66 190 86", "none", OUT, 2.5, 'opacity="0.5"'))
    elif style == "bangs":
        out.append(path("M60 116 Q58 50 130 48 Q202 50 200 116 L196 104 Q130 96 64 104 Z", hair, OUT, 5))
        out.append(path("M94 62 Q130 52 166 62", "none", "#6b5a7a", 5, 'opacity="0.8"'))
        out.append(path("M190 70 L206 60 L206 84 Z", "#ff7fbf", OUT, 3))
    elif style == "wavy":
        out.append(path("M60 118 Q56 50 130 46 Q204 50 200 118 Q186 90 160 84 Q150 100 128 96 Q110 78 90 92"
                        " Q72 100 60 118 Z", hair, OUT, 5))
        out.append(path("M96 62 Q124 52 154 60", "none", "#ffd1a8", 5, 'opacity="0.8"'))
        for x in (52, 208):
            out.append(circle(x, 196, 10, "#8fe3c8", OUT, 4))
    return "".join(out)


# Where the face pictures and the washing-scene hairdo sit on a girl's 520 x 800 body
# picture (centres as fractions from the lower-left corner, and the hairdo's scale),
# exactly as the game places them.
BODY_W, BODY_H = 520, 800
ON_BODY = (("body", 0.5, 0.5, 1.0), ("eye-socket", 0.52, 0.747, 1.0), ("eye-pupils", 0.52, 0.747, 1.0),
           ("lips-smile", 0.515, 0.584, 1.0), ("default_hair", 0.5, 0.819, 0.9))


def _png_size(data):
    return struct.unpack(">II", data[16:24])


def salon_girl(n):
    """The girl of the washing scene built from her own pictures, in body space; None when they are missing."""
    folder = os.path.join(IMAGES, "Characters", "girl_%d" % n)
    out = []
    for name, fx, fy, scale in ON_BODY:
        p = os.path.join(folder, name + ".png")
        if not os.path.exists(p):
            print("art/scenes: %s is missing, drawing girl %d for the portrait instead" % (p, n), file=sys.stderr)
            return None
        with open(p, "rb") as f:
            data = f.read()
        w, h = _png_size(data)
        w, h = w * scale, h * scale
        x, y = BODY_W * fx - w / 2, BODY_H * (1 - fy) - h / 2
        out.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>'
                   % (x, y, w, h, base64.b64encode(data).decode()))
    return "".join(out)


def framed_girl(c, n, x, y, w, h):
    """The girl's head and shoulders filling the box (x, y, w, h)."""
    built = salon_girl(n)
    if built is None:
        k = min(w / 260.0, h / 300.0)
        return group([head(c, GIRLS[n])], "translate(%s %s) scale(%s)" % (x + (w - 260 * k) / 2, y + 8 * k, k))
    # Body-space window: the hairdo's top to below the shoulders.
    vx, vy, vw = -20, -64, 560
    k = w / float(vw)
    return group([built], "translate(%s %s) scale(%s) translate(%s %s)" % (x, y, k, -vx, -vy))


def card(n):
    g = GIRLS[n]
    c = Canvas(260, 290)
    clip = c.define("c", '<clipPath id="@ID"><rect x="10" y="10" width="240" height="270" rx="40"/></clipPath>')
    c.add(rect(10, 16, 240, 270, 40, OUT, None, 'opacity="0.3"'),
          rect(10, 10, 240, 270, 40, c.lg(list(g["card"])), None))
    dots = [circle(30 + (i % 5) * 50, 30 + (i // 5) * 50, 5, "#ffffff", None, 'opacity="0.6"') for i in range(25)]
    c.add(group(dots + [framed_girl(c, n, 10, 10, 240, 270)], extra='clip-path="url(#%s)"' % clip))
    c.add(rect(10, 10, 240, 270, 40, "none", OUT, 6),
          rect(20, 20, 220, 250, 32, "none", "#ffffff", 4, 'opacity="0.7"'))
    return c.svg()


def icon():
    c = Canvas(114, 114, (260, 260))
    clip = c.define("c", '<clipPath id="@ID"><rect x="8" y="8" width="244" height="244" rx="56"/></clipPath>')
    c.add(rect(8, 8, 244, 244, 56, c.lg(["#ffd6ec", "#c9a7ff"]), None))
    c.add(group([framed_girl(c, 1, 8, 8, 244, 274)], extra='clip-path="url(#%s)"' % clip))
    c.add(rect(8, 8, 244, 244, 56, "none", OUT, 9))
    c.add(sparkle(218, 50, 20, "#ffffff", OUT, 4), sparkle(40, 60, 14, "#ffffff", OUT, 4))
    return c.svg()


def register(picture):
    for n in GIRLS:
        picture("CharacterSelection/character%d.png" % n, 260, 290)(lambda n=n: card(n))
    picture("Icon@2x.png", 114, 114)(icon)
