"""The five full-screen scene backgrounds, 768 x 1024.

Each leaves its middle open where the game puts the girl (her head sits
around x 384, y 380-640 from the top) and keeps busy detail to the edges.
"""
import math
import random

from svglib import *  # noqa: F401,F403
import svglib as L

W, H = 768, 1024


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
    c.add(rect(0, 0, W, H, 0, c.lg(["#9fdcff", "#d9f1ff", "#ffe6f3"]), None))
    c.add(circle(660, 70, 70, c.rg(["#fff8c0", "#ffd84a"]), OUT, 5))
    for i in range(12):
        a = math.radians(i * 30)
        c.add(line(660 + 86 * math.cos(a), 70 + 86 * math.sin(a), 660 + 108 * math.cos(a), 70 + 108 * math.sin(a),
                   "#ffd84a", 8))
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
    c.add(rect(0, 912, W, 112, 0, c.lg(["#f3e6ff", "#d9c6f2"]), OUT, 5))
    for x in range(0, W, 96):
        c.add(line(x, 916, x - 30, 1024, "#ffffff", 3, 'opacity="0.6"'))
    c.add(rect(0, 905, W, 16, 6, "#ffffff", OUT, 4))
    for x, s in ((60, 70), (380, 60)):
        c.add(circle(x, 900, s, c.lg(["#9ff0b8", "#55c784"]), OUT, 5),
              circle(x + s * 0.9, 910, s * 0.75, c.lg(["#9ff0b8", "#55c784"]), OUT, 5))
        for k in range(4):
            c.add(circle(x - s * 0.4 + k * s * 0.5, 880 + (k % 2) * 20, 8, "#ff9fd2", OUT, 3))
    c.add(potted_plant(730, 980, 70, L.LILAC[1]))
    c.add(sparkles(rng, 10, (0, 0, W, 280)))
    return c.svg()


# ---------------------------------------------------------------- selection: a little stage
def selection():
    c = Canvas(W, H)
    rng = random.Random(2)
    c.add(rect(0, 0, W, H, 0, c.lg(["#c9a7ff", "#e9dcff", "#ffd6ec"]), None))
    # Soft wallpaper dots.
    for y in range(40, 860, 70):
        for x in range((y // 70) % 2 * 35 + 20, W, 70):
            c.add(circle(x, y, 7, "#ffffff", None, 'opacity="0.35"'))
    # Spotlight cones from the top.
    for x, tilt in ((160, 90), (384, 0), (610, -90)):
        c.add(path("M%s 0 L%s 0 L%s 900 L%s 900 Z" % (x - 30, x + 30, x + 170 + tilt, x - 170 + tilt),
                   c.lg([("#ffffff", 0, 0.55), ("#fff6c8", 1, 0.05)]), None))
    # Curtains.
    for side in (0, 1):
        x0 = 0 if side == 0 else W
        d = -1 if side else 1
        body = c.lg(["#ff7fbf", "#d9418c"], 0, 0, 1, 0)
        c.add(path("M%s 0 L%s 0 C%s 250 %s 520 %s 600 C%s 680 %s 760 %s 850 L%s 850 Z"
                   % (x0, x0 + d * 150, x0 + d * 110, x0 + d * 40, x0 + d * 70, x0 + d * 40, x0 + d * 90,
                      x0 + d * 120, x0), body, OUT, 6))
        for k in (40, 85, 120):
            c.add(path("M%s 0 C%s 250 %s 500 %s 760" % (x0 + d * k, x0 + d * (k - 20), x0 + d * (k * 0.4),
                                                        x0 + d * (k * 0.55)), "none", "#ffffff", 4, 'opacity="0.3"'))
        c.add(ellipse(x0 + d * 60, 600, 50, 16, L.YELLOW[1], OUT, 5))
    # Valance across the top.
    val = "M0 0 L768 0 L768 70 "
    for i in range(8, 0, -1):
        val += "Q%s %s %s 70 " % (i * 96 - 48, 120, (i - 1) * 96)
    c.add(path(val + "Z", c.lg(["#ff9fd2", "#ec4f9f"]), OUT, 6))
    for i in range(9):
        c.add(circle(i * 96, 72, 10, L.YELLOW[1], OUT, 4))
    c.add(bunting(c, 140, 120, 650, ["#ffd84a", "#8fe3c8", "#6cc3f5", "#ffffff"], 25, 38))
    # Stage floor.
    c.add(path("M0 860 L768 860 L768 1024 L0 1024 Z", c.lg(["#ffd39a", "#f0a860"]), OUT, 6))
    for x in range(-200, 900, 90):
        c.add(line(384 + (x - 384) * 0.6, 862, x, 1024, "#ffffff", 3, 'opacity="0.35"'))
    c.add(rect(-10, 846, W + 20, 26, 12, c.lg(list(L.LILAC)), OUT, 5))
    for x in range(30, W, 80):
        c.add(circle(x, 859, 6, "#fff3a8", OUT, 2))
    c.add(sparkles(rng, 24, (120, 160, 650, 840), 0.8))
    return c.svg()


# ---------------------------------------------------------------- washing: a tiled bathroom
def bathroom():
    c = Canvas(W, H)
    rng = random.Random(3)
    tile = c.define("p", '<pattern id="@ID" width="64" height="64" patternUnits="userSpaceOnUse">'
                         '<rect width="64" height="64" fill="#d9f7ee"/>'
                         '<rect x="3" y="3" width="58" height="58" rx="10" fill="#c2f0e2"/>'
                         '<rect x="9" y="8" width="22" height="8" rx="4" fill="#ffffff" opacity="0.6"/>'
                         '</pattern>')
    c.add(rect(0, 0, W, H, 0, "url(#%s)" % tile, None))
    c.add(rect(0, 0, W, H, 0, c.lg([("#ffffff", 0, 0.0), ("#ffffff", 0.5, 0.25), ("#ffffff", 1, 0.0)]), None))
    # Lower wall in pink tiles.
    low = c.define("p", '<pattern id="@ID" width="48" height="48" patternUnits="userSpaceOnUse">'
                        '<rect width="48" height="48" fill="#ffb3d9"/>'
                        '<rect x="2" y="2" width="44" height="44" rx="8" fill="#ffc8e4"/></pattern>')
    c.add(rect(0, 700, W, 324, 0, "url(#%s)" % low, None),
          rect(-10, 686, W + 20, 28, 12, c.lg(list(L.LILAC)), OUT, 5))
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
    for _ in range(26):
        x, y, r = rng.uniform(20, 748), rng.uniform(40, 680), rng.uniform(8, 26)
        if 250 < x < 520 and 330 < y < 680:
            continue
        c.add(circle(x, y, r, c.rg([("#ffffff", 0, 0.1), ("#ffffff", 0.8, 0.35), ("#c9a7ff", 1, 0.6)]),
                     "#ffffff", 2.5),
              circle(x - r * 0.35, y - r * 0.35, r * 0.22, "#ffffff", None))
    c.add(potted_plant(60, 690, 80, L.PINK[1]))
    c.add(potted_plant(712, 690, 70, L.SKY[1]))
    return c.svg()


# ---------------------------------------------------------------- salon: the mirror wall
def salon():
    c = Canvas(W, H)
    rng = random.Random(4)
    paper = c.define("p", '<pattern id="@ID" width="96" height="96" patternUnits="userSpaceOnUse">'
                          '<rect width="96" height="96" fill="#eadcff"/>'
                          '<rect width="48" height="96" fill="#e2d0ff"/>'
                          '<circle cx="24" cy="24" r="6" fill="#ffffff" opacity="0.6"/>'
                          '<circle cx="72" cy="72" r="6" fill="#ffffff" opacity="0.6"/></pattern>')
    c.add(rect(0, 0, W, H, 0, "url(#%s)" % paper, None))
    c.add(rect(0, 0, W, H, 0, c.lg([("#ffffff", 0, 0.25), ("#ffd6ec", 1, 0.55)]), None))
    # Wainscot.
    c.add(rect(0, 760, W, 264, 0, c.lg(["#ffc2e2", "#ff9fd2"]), None),
          rect(-10, 748, W + 20, 26, 12, "#ffffff", OUT, 5))
    for x in range(24, W, 120):
        c.add(rect(x, 800, 96, 200, 16, "none", "#ffffff", 4, 'opacity="0.5"'))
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
        c.add(line(x, 0, x, 80, OUT, 4),
              path("M%s 80 L%s 80 L%s 130 L%s 130 Z" % (x - 16, x + 16, x + 46, x - 46), c.lg(list(L.PINK)), OUT, 5),
              circle(x, 136, 10, "#fff3a8", OUT, 3))
    c.add(sparkles(rng, 14, (40, 20, 728, 720), 0.8))
    return c.svg()


# ---------------------------------------------------------------- finale: party backdrop
def finale():
    c = Canvas(W, H)
    rng = random.Random(5)
    c.add(rect(0, 0, W, H, 0, c.lg(["#ff9fd2", "#c9a7ff", "#8fd0f5"]), None))
    cx, cy = 384, 470
    for k in range(24):
        a0, a1 = math.radians(k * 15), math.radians(k * 15 + 7.5)
        c.add(path("M%s %s L%s %s L%s %s Z" % (cx, cy, cx + 1400 * math.cos(a0), cy + 1400 * math.sin(a0),
                                                cx + 1400 * math.cos(a1), cy + 1400 * math.sin(a1)),
                   "#ffffff", None, 'opacity="0.16"'))
    c.add(circle(cx, cy, 300, c.rg([("#ffffff", 0, 0.7), ("#ffffff", 1, 0)]), None))
    # Balloons at the sides.
    for x, y, col in ((70, 300, L.HOTPINK), (150, 200, L.YELLOW), (60, 160, L.SKY),
                      (700, 290, L.MINT), (620, 190, L.LILAC), (710, 150, L.CORAL)):
        c.add(path("M%s %s Q%s %s %s %s" % (x, y + 62, x + 20, y + 180, x - 6, y + 330), "none", OUT, 3),
              ellipse(x, y, 46, 58, c.lg(list(col)), OUT, 5),
              path("M%s %s L%s %s L%s %s Z" % (x - 8, y + 66, x + 8, y + 66, x, y + 56), col[1], OUT, 3),
              shine(x - 16, y - 24, 10, 18, 0.6, 20))
    c.add(bunting(c, 30, -20, 400, ["#ff7fbf", "#ffd84a", "#8fe3c8", "#6cc3f5"], 35, 46),
          bunting(c, 30, 368, 790, ["#c9a7ff", "#ff7fbf", "#ffd84a", "#8fe3c8"], 35, 46))
    c.add(confetti(rng, 90, (0, 100, W, H), ["#ff7fbf", "#ffd84a", "#8fe3c8", "#6cc3f5", "#c9a7ff", "#ffffff"]))
    # Stage at the bottom.
    c.add(path("M0 880 Q384 840 768 880 L768 1024 L0 1024 Z", c.lg(["#c9a7ff", "#a983f0"]), OUT, 6))
    for k in range(9):
        c.add(star(40 + k * 86, 950, 14, "#fff3a8", OUT, 3))
    return c.svg()
