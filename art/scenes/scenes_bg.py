"""The five scene backdrops.

Each is drawn once for the tallest and the widest screens the game is played
on: the 768 x 1024 layout area in the middle, the scene going on above and
below it out to a 9:21 phone held upright (384 more each way) and beside it
out to a 16:9 window (526 more each way). The layout area becomes the scene's
picture and the four bands around it its pieces, cut from the same drawing so
nothing shows twice and nothing breaks at the edges. The pieces are drawn at a
lower resolution: they are the backdrop's quieter parts, and cost the phone
less memory.

Each leaves its middle open where the game puts the girl (her head sits
around x 384, y 380-640 from the top) and keeps busy detail to the edges.
"""
import math
import random

from svglib import *  # noqa: F401,F403
import svglib as L

W, H = 768, 1024
# How far the drawing goes on past the layout area: above and below, beside.
EY, EX = 384, 526
# The whole drawing, x, y, width, height.
X0, Y0, XW, YH = -EX, -EY, W + 2 * EX, H + 2 * EY


def everywhere(fill):
    """A rect under the whole drawing."""
    return rect(X0 - 20, Y0 - 20, XW + 40, YH + 40, 0, fill, None)


def across(y, h):
    """The box of a band across the whole width, outlines and all beyond the sides."""
    return X0 - 20, y, XW + 40, h


def tree(c, x, y, r, ground):
    """A round tree on its trunk, standing on the ground line."""
    return (rect(x - r * 0.12, y, r * 0.24, ground - y, r * 0.08, c.lg(["#d9a06b", "#b87a4a"], 0, 0, 1, 0), OUT, 5)
            + circle(x, y, r, c.lg(["#9ff0b8", "#55c784"]), OUT, 5)
            + circle(x - r * 0.35, y - r * 0.3, r * 0.25, "#ffffff", None, 'opacity="0.25"'))


def down(c, stops):
    """A top-to-bottom gradient across the layout area that goes on flat beyond it."""
    return c.lg(stops, 0, 0, 0, H, units=True)


# The layout area and the four bands around it: (suffix, box, pixel size).
PIECES = (("", (0, 0, W, H), (W, H)),
          ("-top", (0, -EY, W, EY), (512, 256)),
          ("-bottom", (0, H, W, EY), (512, 256)),
          ("-left", (-EX, 0, EX, H), (263, 512)),
          ("-right", (W, 0, EX, H), (263, 512)))


def register(picture, name, draw, sizes=None):
    """Registers the picture of the layout area and its four pieces, all cut from one drawing;
    `sizes` gives some pieces other pixel sizes, by suffix."""
    stem = name[:-4]
    for suffix, box, (pw, ph) in PIECES:
        pw, ph = (sizes or {}).get(suffix, (pw, ph))
        def cut(box=box, pw=pw, ph=ph):
            c = draw()
            c.w, c.h = pw, ph
            return c.svg_crop(*box)
        picture(stem + suffix + ".png", pw, ph)(cut)


def cloud(cx, cy, s, op=1):
    return group([ellipse(cx, cy, s * 1.0, s * 0.45, "#ffffff", OUT, 4),
                  circle(cx - s * 0.38, cy - s * 0.25, s * 0.36, "#ffffff", OUT, 4),
                  circle(cx + s * 0.2, cy - s * 0.38, s * 0.46, "#ffffff", OUT, 4),
                  ellipse(cx, cy + s * 0.05, s * 0.96, s * 0.38, "#ffffff", None),
                  circle(cx - s * 0.38, cy - s * 0.22, s * 0.32, "#ffffff", None),
                  circle(cx + s * 0.2, cy - s * 0.35, s * 0.42, "#ffffff", None)], extra='opacity="%s"' % op)


def bunting(c, y, x0, x1, colors, sag=40, size=44):
    """A string of pennants sagging between two points."""
    out = [path("M%s %s Q%s %s %s %s" % (x0, y, (x0 + x1) / 2, y + sag * 2, x1, y), "none", OUT, 4)]
    n = int((x1 - x0) / (size * 1.25))
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = y + sag * 2 * 2 * t * (1 - t)
        col = colors[i % len(colors)]
        out.append(path("M%s %s L%s %s L%s %s Z" % (x - size / 2, yy, x + size / 2, yy, x, yy + size * 1.1),
                        col, OUT, 4))
    return "".join(out)


def potted_plant(cx, base, s, pot=L.PINK[1]):
    out = []
    for a, h in ((-40, 1.0), (-15, 1.25), (10, 1.15), (35, 0.95), (-60, 0.7), (60, 0.75)):
        rad = math.radians(a)
        tx, ty = cx + math.sin(rad) * s * h, base - s * 0.35 - math.cos(rad) * s * h
        out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z"
                        % (cx, base - s * 0.3, cx + math.sin(rad) * s * 0.9 + s * 0.25, base - s * 0.7, tx, ty,
                           cx + math.sin(rad) * s * 0.9 - s * 0.25, base - s * 0.7, cx, base - s * 0.3),
                        "#6fd39a", OUT, 4))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z"
                    % (cx - s * 0.42, base - s * 0.42, cx + s * 0.42, base - s * 0.42, cx + s * 0.32, base,
                       cx - s * 0.32, base), pot, OUT, 5))
    out.append(rect(cx - s * 0.48, base - s * 0.5, s * 0.96, s * 0.16, s * 0.06, pot, OUT, 5))
    return "".join(out)


def confetti(rng, n, box, colors, size=(6, 14)):
    x0, y0, x1, y1 = box
    out = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        col = rng.choice(colors)
        s = rng.uniform(*size)
        kind = rng.random()
        if kind < 0.4:
            out.append(rect(x, y, s, s * 0.5, s * 0.2, col, None,
                            'transform="rotate(%d %s %s)"' % (rng.randint(0, 179), x, y)))
        elif kind < 0.7:
            out.append(circle(x, y, s * 0.4, col, None))
        else:
            out.append(sparkle(x, y, s * 0.9, col))
    return "".join(out)


def sparkles(rng, n, box, op=0.9):
    x0, y0, x1, y1 = box
    return "".join(sparkle(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(7, 16), "#ffffff", op=op)
                   for _ in range(n))


# ---------------------------------------------------------------- title: the salon front
def main_menu():
    c = Canvas(W, H)
    rng = random.Random(1)
    c.add(everywhere(c.lg(["#7fcfff", "#9fdcff", "#d9f1ff", "#ffe6f3"], 0, Y0, 0, H, units=True)))
    # The sky above the shop and beside it, and the trees and street lamps of the street.
    c.add(cloud(260, -170, 62), cloud(560, -300, 48, 0.9), cloud(80, -330, 40, 0.85), cloud(700, -120, 36, 0.8))
    c.add(cloud(-330, 120, 60), cloud(-120, 260, 40, 0.9), cloud(980, 90, 56), cloud(1190, 250, 44, 0.9))
    c.add(sparkles(random.Random(11), 14, (20, -360, 740, -20)))
    for x, y, r in ((-110, 470, 105), (-400, 430, 95), (900, 460, 100), (1180, 420, 90)):
        c.add(tree(c, x, y, r, 912))
    for x in (-250, 1030):
        c.add(rect(x - 8, 560, 16, 350, 8, c.lg(list(L.LILAC), 0, 0, 1, 0), OUT, 4),
              rect(x - 30, 530, 60, 40, 16, c.lg(["#fff8c0", "#ffd84a"]), OUT, 5),
              path("M%s 530 Q%s 500 %s 530 Z" % (x - 36, x, x + 36), c.lg(list(L.LILAC)), OUT, 4))
    # The sun stands clear of the layout area's top edge, which would cut its outline.
    sun = (660, 84)
    c.add(circle(sun[0], sun[1], 70, c.rg(["#fff8c0", "#ffd84a"]), OUT, 5))
    for i in range(12):
        a = math.radians(i * 30)
        c.add(line(sun[0] + 86 * math.cos(a), sun[1] + 86 * math.sin(a), sun[0] + 108 * math.cos(a),
                   sun[1] + 108 * math.sin(a), "#ffd84a", 8))
    c.add(cloud(110, 95, 70), cloud(420, 60, 50, 0.9), cloud(730, 230, 44, 0.9))
    # Trees behind the shop.
    for x, r in ((40, 90), (730, 100)):
        c.add(circle(x, 420, r, c.lg(["#9ff0b8", "#55c784"]), OUT, 5))
    # Facade.
    c.add(rect(30, 300, 708, 620, 26, c.lg(["#ffd6ec", "#ffb3d9"]), OUT, 6))
    for y in range(340, 900, 44):
        c.add(line(36, y, 732, y, "#ffffff", 2, 'opacity="0.35"'))
    # Roof trim.
    c.add(rect(14, 272, 740, 52, 20, c.lg(list(L.LILAC)), OUT, 6),
          rect(30, 282, 708, 12, 6, "#ffffff", None, 'opacity="0.45"'))
    # Striped, scalloped awning.
    aw_y, aw_h = 330, 90
    stripes = []
    n = 12
    sw = 708 / n
    for i in range(n):
        stripes.append(rect(30 + i * sw, aw_y, sw, aw_h, 0, "#ff7fbf" if i % 2 == 0 else "#ffffff", None))
    c.add(group(stripes))
    for i in range(n):
        c.add(path("M%s %s A%s %s 0 0 0 %s %s Z" % (30 + i * sw, aw_y + aw_h, sw / 2, sw / 2.4,
                                                     30 + (i + 1) * sw, aw_y + aw_h),
                   "#ff7fbf" if i % 2 == 0 else "#ffffff", OUT, 4))
    c.add(rect(30, aw_y, 708, aw_h, 0, "none", OUT, 5))
    # Shop window with a little salon inside.
    wx, wy, ww, wh = 70, 470, 290, 270
    c.add(rect(wx - 14, wy - 14, ww + 28, wh + 28, 24, c.lg(list(L.LILAC)), OUT, 6),
          rect(wx, wy, ww, wh, 14, c.lg(["#e9f8ff", "#bfe6fb"]), OUT, 5))
    c.add(ellipse(wx + 95, wy + 120, 55, 72, c.lg(["#fff3a8", "#ffd84a"]), OUT, 5),
          ellipse(wx + 95, wy + 120, 40, 57, "#e9f8ff", OUT, 3),
          rect(wx + 150, wy + 150, 110, 70, 30, "#ff9fd2", OUT, 5),
          rect(wx + 160, wy + 95, 90, 80, 30, "#ff9fd2", OUT, 5),
          rect(wx + 198, wy + 215, 14, 40, 4, "#c9a7ff", OUT, 4),
          rect(wx + 165, wy + 248, 80, 14, 7, "#c9a7ff", OUT, 4))
    c.add(line(wx + 30, wy + 120, wx + 110, wy + 20, "#ffffff", 10, 'opacity="0.45"'),
          line(wx + 40, wy + 160, wx + 140, wy + 35, "#ffffff", 5, 'opacity="0.45"'))
    # Window box with flowers.
    c.add(rect(wx - 20, wy + wh + 18, ww + 40, 46, 14, c.lg(list(L.MINT)), OUT, 5))
    for i in range(7):
        fx = wx + 10 + i * 45
        col = ("#ff7fbf", "#ffd84a", "#c9a7ff")[i % 3]
        for k in range(5):
            a = math.radians(k * 72)
            c.add(circle(fx + 12 * math.cos(a), wy + wh + 8 + 12 * math.sin(a), 9, col, OUT, 3))
        c.add(circle(fx, wy + wh + 8, 7, "#fff3a8", OUT, 3))
    # Door.
    dx, dy, dw, dh = 440, 470, 230, 450
    c.add(rect(dx - 16, dy - 16, dw + 32, dh + 16, 30, c.lg(list(L.LILAC)), OUT, 6),
          rect(dx, dy, dw, dh, 22, c.lg(["#ffe9a8", "#ffc36b"]), OUT, 5),
          ellipse(dx + dw / 2, dy + 120, 70, 80, c.lg(["#e9f8ff", "#bfe6fb"]), OUT, 5),
          path("M%s %s L%s %s" % (dx + dw / 2 - 30, dy + 175, dx + dw / 2 + 20, dy + 60), "none", "#ffffff", 10,
               'opacity="0.6"'),
          circle(dx + dw - 35, dy + 270, 12, L.YELLOW[1], OUT, 4),
          rect(dx + 30, dy + 320, dw - 60, 100, 16, "none", OUT, 4, 'opacity="0.6"'))
    # "Open" sign hanging on the door.
    c.add(line(dx + dw / 2 - 40, dy + 210, dx + dw / 2, dy + 192, OUT, 3),
          line(dx + dw / 2 + 40, dy + 210, dx + dw / 2, dy + 192, OUT, 3),
          rect(dx + dw / 2 - 62, dy + 208, 124, 46, 14, "#ffffff", OUT, 4),
          text(dx + dw / 2, dy + 241, "OPEN", 28, "#ff5fa8", None))
    # Pink-and-white striped salon pole beside the door.
    px = 700
    c.add(rect(px - 14, 500, 28, 230, 14, "#ffffff", OUT, 5))
    for k in range(6):
        y = 510 + k * 38
        c.add(path("M%s %s L%s %s L%s %s L%s %s Z" % (px - 12, y + 18, px + 12, y, px + 12, y + 14, px - 12, y + 32),
                   "#ff7fbf", None))
    c.add(rect(px - 14, 500, 28, 230, 14, "none", OUT, 5),
          circle(px, 492, 16, L.YELLOW[1], OUT, 5), circle(px, 738, 16, L.YELLOW[1], OUT, 5))
    # Sidewalk and bushes.
    c.add(rect(*across(912, 218), 0, c.lg(["#f3e6ff", "#d9c6f2"], 0, 912, 0, 1024, units=True), OUT, 5))
    for x in range(X0 - 96, X0 + XW + 96, 96):
        c.add(line(x, 916, x - 30, 1024, "#ffffff", 3, 'opacity="0.6"'),
              line(x - 30, 1024, x - 66, 1126, "#ffffff", 3, 'opacity="0.6"'))
    c.add(rect(*across(905, 16), 6, "#ffffff", OUT, 4))
    # The lawn in front of the street, with flowers.
    c.add(rect(*across(1122, 320), 0, c.lg(["#b9f3c9", "#7fdc9e"], 0, 1122, 0, 1408, units=True), OUT, 5),
          rect(*across(1116, 16), 6, "#ffffff", OUT, 4))
    flowers = random.Random(12)
    for _ in range(40):
        fx, fy = flowers.uniform(X0, X0 + XW), flowers.uniform(1160, 1390)
        col = flowers.choice(("#ff7fbf", "#ffd84a", "#c9a7ff", "#ffffff"))
        for k in range(5):
            a = math.radians(k * 72)
            c.add(circle(fx + 8 * math.cos(a), fy + 8 * math.sin(a), 6, col, OUT, 2))
        c.add(circle(fx, fy, 4.5, "#fff3a8", OUT, 2))
    for x, s in ((-380, 64), (-120, 58), (880, 66), (1150, 60)):
        c.add(circle(x, 900, s, c.lg(["#9ff0b8", "#55c784"]), OUT, 5),
              circle(x + s * 0.9, 910, s * 0.75, c.lg(["#9ff0b8", "#55c784"]), OUT, 5))
    for x, s in ((60, 70), (380, 60)):
        c.add(circle(x, 900, s, c.lg(["#9ff0b8", "#55c784"]), OUT, 5),
              circle(x + s * 0.9, 910, s * 0.75, c.lg(["#9ff0b8", "#55c784"]), OUT, 5))
        for k in range(4):
            c.add(circle(x - s * 0.4 + k * s * 0.5, 880 + (k % 2) * 20, 8, "#ff9fd2", OUT, 3))
    c.add(potted_plant(730, 980, 70, L.LILAC[1]))
    c.add(sparkles(rng, 10, (0, 0, W, 280)))
    return c


# ---------------------------------------------------------------- selection: a little stage
def selection():
    c = Canvas(W, H)
    rng = random.Random(2)
    c.add(everywhere(c.lg(["#b08cf5", "#c9a7ff", "#e9dcff", "#ffd6ec"], 0, Y0, 0, H, units=True)))
    # Soft wallpaper dots.
    for y in range(40 - 70 * 6, 860, 70):
        for x in range((y // 70) % 2 * 35 + 20 - 70 * 8, W + EX, 70):
            c.add(circle(x, y, 7, "#ffffff", None, 'opacity="0.35"'))
    # The stage's arch above, with its lamps, and the wings beside it.
    c.add(path("M%s %s L%s %s L%s -40 L828 -40 Q384 -250 -60 -40 L%s -40 Z"
               % (X0 - 20, Y0 - 20, X0 + XW + 20, Y0 - 20, X0 + XW + 20, X0 - 20),
               c.lg(["#8a5ee0", "#a983f0"], 0, Y0, 0, 0, units=True), OUT, 6))
    c.add(path("M-60 -40 Q384 -250 828 -40", "none", "#ffd84a", 10))
    for k in range(11):
        t = k / 10.0
        x = (1 - t) ** 2 * -60 + 2 * (1 - t) * t * 384 + t * t * 828
        y = (1 - t) ** 2 * -40 + 2 * (1 - t) * t * -250 + t * t * -40
        c.add(circle(x, y - 16, 12, c.rg(["#ffffff", "#fff3a8"]), OUT, 4))
    for x in (160, 384, 610):
        c.add(rect(x - 30, -112, 60, 46, 16, c.lg(list(L.LILAC)), OUT, 5),
              ellipse(x, -66, 28, 9, "#fff8c0", OUT, 4))
    for x, d in ((-EX, 1), (W + EX, -1)):
        c.add(path("M%s %s L%s %s C%s 300 %s 700 %s 1024 L%s 1024 Z"
                   % (x - 20 * d, -EY - 20, x + 300 * d, -EY - 20, x + 250 * d, x + 330 * d, x + 280 * d, x - 20 * d),
                   c.lg(["#d9418c", "#ff7fbf"], 0, 0, 1, 0), OUT, 6))
        for k in (80, 160, 230):
            c.add(path("M%s %s C%s 300 %s 700 %s 1024" % (x + k * d, -EY, x + (k - 30) * d, x + (k + 20) * d,
                                                          x + k * d), "none", "#ffffff", 4, 'opacity="0.3"'))
    # Spotlight cones from the lamps.
    for x, tilt in ((160, 90), (384, 0), (610, -90)):
        c.add(path("M%s -66 L%s -66 L%s 900 L%s 900 Z" % (x - 26, x + 26, x + 170 + tilt, x - 170 + tilt),
                   c.lg([("#ffffff", 0, 0.55), ("#fff6c8", 1, 0.05)]), None))
    # Curtains.
    for side in (0, 1):
        x0 = 0 if side == 0 else W
        d = -1 if side else 1
        body = c.lg(["#ff7fbf", "#d9418c"], 0, 0, 1, 0)
        c.add(path("M%s -60 L%s -60 L%s 0 C%s 250 %s 520 %s 600 C%s 680 %s 760 %s 850 L%s 850 Z"
                   % (x0 - d * 40, x0 + d * 150, x0 + d * 150, x0 + d * 110, x0 + d * 40, x0 + d * 70, x0 + d * 40,
                      x0 + d * 90, x0 + d * 120, x0 - d * 40), body, OUT, 6))
        for k in (40, 85, 120):
            c.add(path("M%s -60 L%s 0 C%s 250 %s 500 %s 760" % (x0 + d * k, x0 + d * k, x0 + d * (k - 20),
                                                                 x0 + d * (k * 0.4), x0 + d * (k * 0.55)), "none", "#ffffff", 4, 'opacity="0.3"'))
        c.add(ellipse(x0 + d * 60, 600, 50, 16, L.YELLOW[1], OUT, 5))
    # Valance across the top.
    val = "M0 -60 L768 -60 L768 70 "
    for i in range(8, 0, -1):
        val += "Q%s %s %s 70 " % (i * 96 - 48, 120, (i - 1) * 96)
    c.add(path(val + "Z", c.lg(["#ff9fd2", "#ec4f9f"]), OUT, 6))
    for i in range(9):
        c.add(circle(i * 96, 72, 10, L.YELLOW[1], OUT, 4))
    c.add(bunting(c, 140, 120, 650, ["#ffd84a", "#8fe3c8", "#6cc3f5", "#ffffff"], 25, 38))
    # Stage floor.
    c.add(rect(*across(860, 330), 0, c.lg(["#ffd39a", "#f0a860", "#e0904a"], 0, 860, 0, 1190, units=True), OUT, 6))
    for x in range(-200 - 90 * 12, 900 + 90 * 12, 90):
        c.add(line(384 + (x - 384) * 0.6, 862, 384 + (x - 384) * 1.35, 1190, "#ffffff", 3, 'opacity="0.35"'))
    # The stage's front edge with its footlights, and the carpet of the hall below.
    c.add(rect(*across(1190, 60), 0, c.lg(list(L.LILAC)), OUT, 6))
    for x in range(X0 + 20, X0 + XW, 64):
        c.add(ellipse(x, 1190, 18, 9, "#fff3a8", OUT, 3))
    c.add(rect(*across(1250, 200), 0, c.lg(["#ec4f9f", "#c23b83"], 0, 1250, 0, 1408, units=True), None))
    for x in range(X0, X0 + XW, 56):
        c.add(star(x + 28, 1320 + (x // 56) % 2 * 40, 9, "#ffd6ec", None, 0))
    c.add(rect(-10 - EX, 846, W + 20 + 2 * EX, 26, 12, c.lg(list(L.LILAC)), OUT, 5))
    for x in range(30 - 80 * 7, W + EX, 80):
        c.add(circle(x, 859, 6, "#fff3a8", OUT, 2))
    c.add(sparkles(rng, 24, (120, 160, 650, 840), 0.8))
    return c


# ---------------------------------------------------------------- washing: a tiled bathroom
def bathroom():
    c = Canvas(W, H)
    rng = random.Random(3)
    tile = c.define("p", '<pattern id="@ID" width="64" height="64" patternUnits="userSpaceOnUse">'
                         '<rect width="64" height="64" fill="#d9f7ee"/>'
                         '<rect x="3" y="3" width="58" height="58" rx="10" fill="#c2f0e2"/>'
                         '<rect x="9" y="8" width="22" height="8" rx="4" fill="#ffffff" opacity="0.6"/>'
                         '</pattern>')
    c.add(everywhere("url(#%s)" % tile))
    c.add(everywhere(c.lg([("#ffffff", 0, 0.0), ("#ffffff", 0.5, 0.25), ("#ffffff", 1, 0.0)], 0, 0, 0, H,
                          units=True)))
    # The ceiling above with its lamp, and a second window and a cabinet beside.
    c.add(rect(*across(Y0 - 20, 130), 0, c.lg(["#f4ecff", "#e3d0ff"]), OUT, 6),
          rect(*across(Y0 + 100, 22), 10, c.lg(list(L.LILAC)), OUT, 5))
    c.add(line(384, Y0 + 110, 384, -170, OUT, 4),
          path("M344 -170 L424 -170 L454 -110 L314 -110 Z", c.lg(list(L.MINT)), OUT, 5),
          ellipse(384, -106, 40, 12, "#fff8c0", OUT, 4))
    c.add(circle(W + 250, 200, 92, c.lg(list(L.LILAC)), OUT, 6),
          circle(W + 250, 200, 72, c.lg(["#bfe6fb", "#e9f8ff"]), OUT, 5),
          cloud(W + 240, 220, 36), line(W + 250, 128, W + 250, 272, OUT, 5), line(W + 178, 200, W + 322, 200, OUT, 5))
    c.add(rect(-360, 150, 220, 300, 24, c.lg(["#ffffff", "#f4ecff"]), OUT, 6),
          rect(-345, 168, 190, 264, 18, c.lg(["#e9f8ff", "#bfe6fb"]), OUT, 5),
          line(-320, 260, -250, 190, "#ffffff", 10, 'opacity="0.5"'),
          rect(-380, 450, 260, 24, 10, c.lg(["#ffe0b0", "#f0b878"]), OUT, 5))
    for i, col in enumerate(("#ff9fd2", "#8fe3c8", "#ffd84a", "#c9a7ff")):
        c.add(rect(-360 + i * 58, 400 - (i % 2) * 14, 40, 50 + (i % 2) * 14, 10, col, OUT, 4))
    # Lower wall in pink tiles.
    low = c.define("p", '<pattern id="@ID" width="48" height="48" patternUnits="userSpaceOnUse">'
                        '<rect width="48" height="48" fill="#ffb3d9"/>'
                        '<rect x="2" y="2" width="44" height="44" rx="8" fill="#ffc8e4"/></pattern>')
    c.add(rect(*across(700, 480), 0, "url(#%s)" % low, None),
          rect(*across(686, 28), 12, c.lg(list(L.LILAC)), OUT, 5))
    # The floor: lilac and white tiles from the wall's foot down.
    floor = c.define("p", '<pattern id="@ID" width="80" height="80" patternUnits="userSpaceOnUse">'
                          '<rect width="80" height="80" fill="#f4ecff"/>'
                          '<rect width="40" height="40" fill="#e3d0ff"/><rect x="40" y="40" width="40" height="40" '
                          'fill="#e3d0ff"/></pattern>')
    c.add(rect(*across(1180, 260), 0, "url(#%s)" % floor, None),
          rect(*across(1168, 20), 8, "#ffffff", OUT, 4))
    c.add(potted_plant(-200, 690, 90, L.MINT[1]), potted_plant(W + 130, 690, 80, L.LILAC[1]),
          potted_plant(W + 400, 690, 70, L.PINK[1]))
    # Round window with sky.
    c.add(circle(130, 170, 92, c.lg(list(L.LILAC)), OUT, 6),
          circle(130, 170, 72, c.lg(["#bfe6fb", "#e9f8ff"]), OUT, 5),
          cloud(120, 190, 38), line(130, 98, 130, 242, OUT, 5), line(58, 170, 202, 170, OUT, 5))
    # Towel rail with a hanging towel on the right.
    c.add(rect(560, 300, 170, 16, 8, "#e9e2f5", OUT, 5), circle(560, 308, 12, L.LILAC[1], OUT, 4),
          circle(730, 308, 12, L.LILAC[1], OUT, 4))
    c.add(path("M585 305 L705 305 L712 520 Q645 540 578 520 Z", c.lg(["#fff3a8", "#ffd84a"]), OUT, 5),
          rect(583, 460, 126, 16, 0, "#ff9fd2", None), rect(583, 484, 126, 8, 0, "#ff9fd2", None),
          path("M585 305 L705 305 L712 520 Q645 540 578 520 Z", "none", OUT, 5))
    # Little shelf with a rubber duck and a jar.
    c.add(rect(40, 420, 170, 18, 8, c.lg(["#ffe0b0", "#f0b878"]), OUT, 5))
    c.add(ellipse(90, 395, 34, 24, L.YELLOW[1], OUT, 4), circle(110, 368, 18, L.YELLOW[1], OUT, 4),
          path("M124 366 L142 370 L124 376 Z", "#ff9f6b", OUT, 3), circle(113, 362, 3.5, OUT, None))
    c.add(rect(150, 372, 40, 48, 10, "#c9a7ff", OUT, 4), rect(146, 362, 48, 14, 6, "#ff9fd2", OUT, 4))
    # Bubbles floating everywhere.
    def bubble(x, y, r):
        c.add(circle(x, y, r, c.rg([("#ffffff", 0, 0.1), ("#ffffff", 0.8, 0.35), ("#c9a7ff", 1, 0.6)]),
                     "#ffffff", 2.5),
              circle(x - r * 0.35, y - r * 0.35, r * 0.22, "#ffffff", None))
    for _ in range(26):
        x, y, r = rng.uniform(20, 748), rng.uniform(40, 680), rng.uniform(8, 26)
        if 250 < x < 520 and 330 < y < 680:
            continue
        bubble(x, y, r)
    # And above and beside it.
    more = random.Random(13)
    for _ in range(30):
        x, y, r = more.uniform(X0 + 20, X0 + XW - 20), more.uniform(-250, 680), more.uniform(8, 26)
        if -20 < x < W + 20 and y > -30:
            continue
        bubble(x, y, r)
    c.add(potted_plant(60, 690, 80, L.PINK[1]))
    c.add(potted_plant(712, 690, 70, L.SKY[1]))
    return c


# ---------------------------------------------------------------- salon: the mirror wall
def salon():
    c = Canvas(W, H)
    rng = random.Random(4)
    # The stripes' edges fall beside the layout area's, never on them.
    paper = c.define("p", '<pattern id="@ID" x="24" width="96" height="96" patternUnits="userSpaceOnUse">'
                          '<rect width="96" height="96" fill="#eadcff"/>'
                          '<rect width="48" height="96" fill="#e2d0ff"/>'
                          '<circle cx="24" cy="24" r="6" fill="#ffffff" opacity="0.6"/>'
                          '<circle cx="72" cy="72" r="6" fill="#ffffff" opacity="0.6"/></pattern>')
    c.add(everywhere("url(#%s)" % paper))
    c.add(everywhere(c.lg([("#ffffff", 0, 0.25), ("#ffd6ec", 1, 0.55)], 0, 0, 0, H, units=True)))
    # The ceiling's cornice and a garland of lights along it.
    c.add(rect(*across(Y0 - 20, 96), 0, c.lg(["#ffffff", "#f4ecff"]), OUT, 6),
          rect(*across(Y0 + 76, 24), 12, c.lg(list(L.LILAC)), OUT, 5))
    garland = "M%s %s " % (X0, Y0 + 110)
    for x in range(X0, X0 + XW, 160):
        garland += "Q%s %s %s %s " % (x + 80, Y0 + 170, x + 160, Y0 + 110)
    c.add(path(garland, "none", OUT, 3))
    for x in range(X0 + 40, X0 + XW, 80):
        sag = 30 * math.sin(math.pi * ((x - X0) % 160) / 160.0)
        c.add(circle(x, Y0 + 116 + sag, 9, ("#ff7fbf", "#ffd84a", "#8fe3c8", "#6cc3f5")[(x // 80) % 4], OUT, 3))
    # Framed pictures of hairdos above the mirror's lamps, and more shelves beside it.
    for x, y, col in ((160, -190, L.PINK), (384, -230, L.LILAC), (608, -190, L.MINT)):
        c.add(rect(x - 56, y - 66, 112, 132, 20, c.lg(list(L.YELLOW)), OUT, 5),
              rect(x - 42, y - 52, 84, 104, 14, c.lg([col[0], "#ffffff"]), OUT, 4),
              circle(x, y - 2, 24, "#ffe0c8", OUT, 4),
              path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (x - 32, y + 14, x - 36, y - 48, x, y - 44,
                                                            x + 36, y - 48, x + 32, y + 14), col[1], OUT, 4))
    for sx in (-300, -170, W + 70, W + 200):
        for k, sy in enumerate((260, 470)):
            c.add(rect(sx, sy, 100, 16, 6, c.lg(["#ffe0b0", "#f0b878"]), OUT, 4))
            cols = [("#c9a7ff", "#ffd84a", "#ff9fd2"), ("#8fe3c8", "#6cc3f5", "#ff7fbf")][k]
            for i, col in enumerate(cols):
                bh = 48 + ((i + k) % 2) * 16
                c.add(rect(sx + 8 + i * 30, sy - bh, 24, bh, 8, col, OUT, 3.5),
                      rect(sx + 13 + i * 30, sy - bh - 10, 14, 12, 3, "#ffffff", OUT, 3))
    c.add(potted_plant(-420, 750, 90, L.PINK[1]), potted_plant(W + 420, 750, 90, L.LILAC[1]))
    # Wainscot, down to the floor.
    c.add(rect(*across(760, 520), 0, c.lg(["#ffc2e2", "#ff9fd2"], 0, 760, 0, 1024, units=True), None),
          rect(*across(748, 26), 12, "#ffffff", OUT, 5))
    for x in range(24 - 120 * 5, W + EX, 120):
        c.add(rect(x, 800, 96, 200, 16, "none", "#ffffff", 4, 'opacity="0.5"'),
              rect(x, 1040, 96, 200, 16, "none", "#ffffff", 4, 'opacity="0.5"'))
    # The floor.
    boards = c.define("p", '<pattern id="@ID" width="120" height="40" patternUnits="userSpaceOnUse">'
                           '<rect width="120" height="40" fill="#f0c8a0"/>'
                           '<rect y="36" width="120" height="4" fill="#d9a878"/>'
                           '<rect x="58" width="4" height="40" fill="#d9a878"/></pattern>')
    c.add(rect(*across(1280, 160), 0, "url(#%s)" % boards, None),
          rect(*across(1268, 20), 8, "#ffffff", OUT, 4))
    # The big mirror with its bulbs.
    mx, my, mrx, mry = 384, 430, 222, 300
    c.add(ellipse(mx, my, mrx + 30, mry + 30, c.lg(["#fff3a8", "#ffc93c"]), OUT, 6),
          ellipse(mx, my, mrx, mry, c.lg(["#e9f8ff", "#bfe6fb", "#d9ecff"]), OUT, 5))
    for k in range(3):
        x = mx - 170 + k * 60
        c.add(path("M%s %s L%s %s" % (x, my - 150 + k * 20, x + 70, my - 260 + k * 20), "none", "#ffffff", 18,
                   'opacity="0.5"'))
    c.add(path("M%s %s L%s %s" % (mx + 120, my + 230, mx + 200, my + 120), "none", "#ffffff", 14, 'opacity="0.5"'))
    for k in range(18):
        a = math.radians(k * 20 - 90)
        bx, by = mx + (mrx + 30) * math.cos(a), my + (mry + 30) * math.sin(a)
        c.add(circle(bx, by, 13, c.rg(["#ffffff", "#fff3a8"]), OUT, 4))
    # Shelves with salon bottles on both sides.
    for sx in (20, 648):
        for k, sy in enumerate((260, 470)):
            c.add(rect(sx, sy, 100, 16, 6, c.lg(["#ffe0b0", "#f0b878"]), OUT, 4))
            cols = [("#ff9fd2", "#8fe3c8", "#ffd84a"), ("#6cc3f5", "#ff7fbf", "#c9a7ff")][k]
            for i, col in enumerate(cols):
                bh = 48 + (i % 2) * 16
                c.add(rect(sx + 8 + i * 30, sy - bh, 24, bh, 8, col, OUT, 3.5),
                      rect(sx + 13 + i * 30, sy - bh - 10, 14, 12, 3, "#ffffff", OUT, 3))
    c.add(potted_plant(70, 750, 90, L.LILAC[1]), potted_plant(700, 750, 90, L.MINT[1]))
    # Hanging lamps.
    for x in (120, 648):
        c.add(line(x, Y0 + 100, x, 80, OUT, 4),
              path("M%s 80 L%s 80 L%s 130 L%s 130 Z" % (x - 16, x + 16, x + 46, x - 46), c.lg(list(L.PINK)), OUT, 5),
              circle(x, 136, 10, "#fff3a8", OUT, 3))
    c.add(sparkles(rng, 14, (40, 20, 728, 720), 0.8))
    return c


# ---------------------------------------------------------------- finale: party backdrop
def finale():
    c = Canvas(W, H)
    rng = random.Random(5)
    c.add(everywhere(c.lg(["#ff7fbf", "#ff9fd2", "#c9a7ff", "#8fd0f5", "#6cc3f5"], 0, Y0, 0, H + EY, units=True)))
    cx, cy = 384, 470
    for k in range(24):
        a0, a1 = math.radians(k * 15), math.radians(k * 15 + 7.5)
        c.add(path("M%s %s L%s %s L%s %s Z" % (cx, cy, cx + 2000 * math.cos(a0), cy + 2000 * math.sin(a0),
                                                cx + 2000 * math.cos(a1), cy + 2000 * math.sin(a1)),
                   "#ffffff", None, 'opacity="0.16"'))
    c.add(circle(cx, cy, 300, c.rg([("#ffffff", 0, 0.7), ("#ffffff", 1, 0)]), None))
    # Balloons at the sides.
    for x, y, col in ((70, 300, L.HOTPINK), (150, 200, L.YELLOW), (60, 160, L.SKY),
                      (700, 290, L.MINT), (620, 190, L.LILAC), (710, 150, L.CORAL),
                      (120, -200, L.LILAC), (640, -260, L.HOTPINK), (330, -330, L.MINT),
                      (-150, 250, L.CORAL), (-380, 420, L.YELLOW), (-260, 120, L.MINT),
                      (920, 240, L.SKY), (1150, 380, L.HOTPINK), (1050, 120, L.YELLOW)):
        c.add(path("M%s %s Q%s %s %s %s" % (x, y + 62, x + 20, y + 180, x - 6, y + 330), "none", OUT, 3),
              ellipse(x, y, 46, 58, c.lg(list(col)), OUT, 5),
              path("M%s %s L%s %s L%s %s Z" % (x - 8, y + 66, x + 8, y + 66, x, y + 56), col[1], OUT, 3),
              shine(x - 16, y - 24, 10, 18, 0.6, 20))
    c.add(bunting(c, 30, -20, 400, ["#ff7fbf", "#ffd84a", "#8fe3c8", "#6cc3f5"], 35, 46),
          bunting(c, 30, 368, 790, ["#c9a7ff", "#ff7fbf", "#ffd84a", "#8fe3c8"], 35, 46))
    # Strings higher up for a tall screen, and on out to the sides for a wide one.
    c.add(bunting(c, -340, -20, 790, ["#ffd84a", "#6cc3f5", "#ff7fbf", "#ffffff"], 45, 50),
          bunting(c, 30, -540, -10, ["#8fe3c8", "#ff7fbf", "#ffd84a", "#c9a7ff"], 35, 46),
          bunting(c, 30, 778, 1310, ["#ffd84a", "#c9a7ff", "#6cc3f5", "#ff7fbf"], 35, 46))
    c.add(confetti(random.Random(14), 60, (0, -360, W, 0), ["#ff7fbf", "#ffd84a", "#8fe3c8", "#6cc3f5", "#ffffff"]),
          confetti(random.Random(15), 90, (X0, 0, EX, H), ["#ff7fbf", "#ffd84a", "#8fe3c8", "#6cc3f5", "#ffffff"]),
          confetti(random.Random(16), 90, (W, 0, W + EX, H), ["#ff7fbf", "#ffd84a", "#8fe3c8", "#6cc3f5", "#ffffff"]))
    c.add(confetti(rng, 90, (0, 100, W, H), ["#ff7fbf", "#ffd84a", "#8fe3c8", "#6cc3f5", "#c9a7ff", "#ffffff"]))
    # Stage at the bottom.
    c.add(path("M%s 880 L0 880 Q384 840 768 880 L%s 880 L%s 1430 L%s 1430 Z" % (X0 - 20, X0 + XW + 20,
                                                                                X0 + XW + 20, X0 - 20),
               c.lg(["#c9a7ff", "#a983f0", "#8a5ee0"], 0, 860, 0, 1408, units=True), OUT, 6))
    for k in range(-6, 15):
        c.add(star(40 + k * 86, 950, 14, "#fff3a8", OUT, 3))
    for row, y in enumerate((1080, 1210, 1340)):
        for k in range(-6, 15):
            c.add(star(83 + k * 86 - (row % 2) * 43, y, 12, "#ffd6ec", OUT, 3))
    return c
