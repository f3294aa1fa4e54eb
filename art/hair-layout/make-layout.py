"""Makes the girls' hair layout: the 628 strand roots the salon hangs on a girl.

usage: make-layout.py <repo root> [check.png]

Writes Classes/core/HairLayoutTable.inc, the table HairLayout.cpp compiles in.
With a second argument it also draws the girl_1 body with every root on it.

The roots are authored on a reference picture 331 units wide and 632 high,
y measured from the bottom, and stored as fractions of that size, so they
scale to the girls' body pictures. Three groups, in drawing order:
  1. the hairline, 55 roots along the edge of the hair: up the left temple,
     over the crown and down the right side;
  2. the left side, a narrow column of 13 roots down to the ear;
  3. the crown filling, 140 tufts of four. A tuft is four roots, each 7 units
     above the one before and 0, 2, 3 units further right. Tufts chain into
     diagonal lines: the next tuft starts 2 right of and 10 below the last root
     of the one before, so a line climbs (7, 11) a tuft until the hairline stops
     it. The lines are cut into strokes of three tufts and laid in two passes:
     the first pass sweeps the crown from the left column to the right temple,
     and its middle is interrupted by a second pass (tufts 51 to 90) over the
     middle.
Every strand is as long as every other, so what the face shows depends on the
roots alone: over the eyes the roots keep to the top of the head, where a strand
ends above the brows as a fringe, while the sides hang from the temples down to
the forehead line and fall past the eyes to the cheeks.
The left column and the lines that grow from it are measured from the column,
a third of a unit off the grid; every other root lies on the grid.
"""

import base64
import math
import os
import struct
import subprocess
import sys

REF_W, REF_H = 331, 632
COUNT = 628
OFF = 0.31                                   # the left column's offset from the grid

# 1. The hairline: rows 1-34 from the left temple over the crown, 35-55 down the right side.
HAIRLINE = [
    (55, 539), (55, 546), (57, 553), (59, 560), (62, 567), (65, 574), (69, 581), (73, 587),
    (78, 593), (83, 598), (88, 603), (93, 607), (99, 613), (107, 615), (115, 619), (123, 622),
    (131, 624), (139, 626), (147, 628), (152, 628), (157, 628), (162, 628), (167, 628), (172, 628),
    (177, 628), (182, 628), (190, 627), (198, 625), (206, 623), (214, 621), (222, 618), (230, 614),
    (238, 609), (246, 606),
    (248, 600), (254, 594), (260, 587), (264, 580), (269, 572), (272, 564), (275, 556), (278, 547),
    (278, 538), (278, 529), (278, 524), (278, 518), (278, 513), (278, 507), (278, 502), (279, 496),
    (278, 491), (278, 485), (278, 480), (278, 474), (276, 468),
]

# 2. The left side, top to bottom.
LEFT_COLUMN = [
    (58 + OFF, 532), (57 + OFF, 526), (56 + OFF, 521), (56 + OFF, 515), (57 + OFF, 510),
    (57 + OFF, 504), (58 + OFF, 498), (59 + OFF, 493), (60 + OFF, 487), (61 + OFF, 482),
    (62 + OFF, 476), (61 + OFF, 471), (59 + OFF, 465),
]

# 3. The crown.
TUFT = [(0, 0), (0, 7), (2, 14), (5, 21)]
NEXT_TUFT = (2, -10)                          # from the last root of a tuft
STEP = (TUFT[-1][0] + NEXT_TUFT[0], TUFT[-1][1] + NEXT_TUFT[1])
STROKE = 3                                    # tufts per stroke
MARGIN = 2.0                                  # units kept clear of the hairline
# The fringe: a root between these x hangs in front of the eyes, so it must sit at least this
# high for the strand (see art/characters/strands.py) to end above the brows.
FACE = (104, 243)
FRINGE_ROOT = 591
# Where each line starts (its lowest tuft). The first pass fills the two sides: the lines
# stand on the forehead line beside the eyes and climb towards the crown, the first hanging
# from the top of the left column; the last one ends in the right temple.
FIRST_PASS = [
    (62 + OFF, 528), (64, 532), (67, 532), (69, 534), (65, 536), (71, 536), (74, 536), (73, 538),
    (76, 540),
    (244, 532), (244, 538), (244, 544), (244, 550), (246, 532), (246, 538), (246, 544), (246, 550),
    (248, 532), (248, 538), (248, 544), (248, 550), (250, 532), (250, 538), (250, 544), (252, 532),
    (252, 538), (252, 544), (254, 532), (254, 538), (256, 532), (265, 532), (244, 556),
]
# The fringe over the face, one row of short lines along the top of the head, after three
# lines beside the left eye; the first of those fills the left temple above the first line.
SECOND_PASS = [(65 + OFF, 557), (78, 533), (82, 532)] + [(x, 591) for x in range(106, 232, 6)]
FIRST_PASS_SPLIT = 50                         # first-pass tufts before the second pass
SECOND_PASS_TUFTS = 40
# The first pass sweeps along a line leaning right (x + y), so the left side comes before
# the right; the second by the left edge of its strokes.
FIRST_PASS_LEAN = 1.0
SECOND_PASS_LEAN = 0.0

# The rows every build must reproduce exactly (row: x, y as the game stores them).
GIVEN = {
    1: ("0.16616315", "0.85284811"), 2: ("0.16616315", "0.86392403"), 3: ("0.17220543", "0.875"),
    13: ("0.29909366", "0.96993673"), 22: ("0.48942599", "0.99367088"),
    34: ("0.74320239", "0.95886075"), 55: ("0.83383685", "0.74050635"),
    56: ("0.17616314", "0.84177214"), 68: ("0.17918429", "0.7357595"),
    69: ("0.18824774", "0.83544302"), 301: ("0.29909366", "0.89556962"),
    628: ("0.7734139", "0.93037975"),
}


# ---------------------------------------------------------------- geometry

OUTLINE = HAIRLINE + LEFT_COLUMN[::-1]


def inside(p):
    x, y = p
    hit = False
    for (x1, y1), (x2, y2) in zip(OUTLINE, OUTLINE[1:] + OUTLINE[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def clearance(p):
    """Distance from p to the edge of the hair, negative outside it."""
    def to_segment(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)
    d = min(to_segment(a, b) for a, b in zip(OUTLINE, OUTLINE[1:] + OUTLINE[:1]))
    return d if inside(p) else -d


def roots_of(tuft):
    return [(tuft[0] + dx, tuft[1] + dy) for dx, dy in TUFT]


def clear_of_the_eyes(p):
    return not (FACE[0] < p[0] <= FACE[1] and p[1] < FRINGE_ROOT)


def fits(p):
    return clearance(p) >= MARGIN and clear_of_the_eyes(p)


def line(start):
    """The tufts of one line, bottom up, as long as they stay inside the hairline and clear of the eyes."""
    tufts, (x, y) = [], start
    while all(fits(p) for p in roots_of((x, y))):
        tufts.append((x, y))
        x, y = x + STEP[0], y + STEP[1]
    return tufts


def strokes(starts, lean):
    cut = []
    for start in starts:
        tufts = line(start)
        cut += [tufts[i:i + STROKE] for i in range(0, len(tufts), STROKE)]
    cut.sort(key=lambda s: s[0][0] + lean * s[0][1])
    return [t for s in cut for t in s]


def crown():
    first = strokes(FIRST_PASS, FIRST_PASS_LEAN)
    second = strokes(SECOND_PASS, SECOND_PASS_LEAN)[:SECOND_PASS_TUFTS]
    tufts = first[:FIRST_PASS_SPLIT] + second + first[FIRST_PASS_SPLIT:]
    return [p for t in tufts for p in roots_of(t)]


# ---------------------------------------------------------------- numbers as the game stores them

def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def decimal(v):
    """The 32-bit float nearest to v, written with eight significant digits (nine when
    eight do not read back as the same float)."""
    f = f32(v)
    for digits in (8, 9):
        text = "%.*g" % (digits, f)
        if f32(float(text)) == f:
            return text
    raise ValueError(v)


def layout():
    units = HAIRLINE + LEFT_COLUMN + crown()
    return units, [(decimal(x / REF_W), decimal(y / REF_H)) for x, y in units]


# ---------------------------------------------------------------- the rules

def on_grid(p):
    return float(p[0]).is_integer() and float(p[1]).is_integer()


def check(units, rows):
    problems = []

    def need(ok, text):
        if not ok:
            problems.append(text)

    need(len(rows) == COUNT, "%d rows" % len(rows))
    for row, expected in GIVEN.items():
        need(rows[row - 1] == expected, "row %d is %s, not %s" % (row, rows[row - 1], expected))
    xs, ys = [u[0] for u in units], [u[1] for u in units]
    need(min(xs) == 55 and xs.index(min(xs)) == 0, "x starts anywhere but row 1")
    need(max(xs) == 279 and xs.count(279) == 1 and xs.index(279) == 49, "the widest root is not row 50 alone")
    need(min(ys) == 465 and ys.count(465) == 1 and ys.index(465) == 67, "the lowest root is not row 68 alone")
    need(max(ys) == 628 and [i for i, y in enumerate(ys) if y == 628] == list(range(18, 26)),
         "the top is not rows 19-26")
    need(sum(not on_grid(u) for u in units) == 45, "%d rows off the grid" % sum(not on_grid(u) for u in units))
    low = [u for u in units if u[1] < 0.84 * REF_H]
    need(len(low) == 25 and sum(u[0] < REF_W / 2 for u in low) == 13, "%d roots below 0.84" % len(low))
    for k in range(140):
        first = 68 + 4 * k
        base = units[first]
        need([(units[first + i][0] - base[0], units[first + i][1] - base[1]) for i in range(4)] == TUFT,
             "rows %d-%d are not a tuft" % (first + 1, first + 4))
    chained = sum(1 for k in range(139) if (units[72 + 4 * k][0] - units[71 + 4 * k][0],
                                            units[72 + 4 * k][1] - units[71 + 4 * k][1]) == NEXT_TUFT)
    need(chained > 70, "only %d tufts start where the one before leads" % chained)
    for i, p in enumerate(units[68:], 69):
        need(p[1] >= 0.84 * REF_H or i == 69, "crown row %d is below the forehead line" % i)
        need(clearance(p) >= MARGIN, "crown row %d is outside the hairline" % i)
        need(clear_of_the_eyes(p), "crown row %d hangs over the eyes" % i)
    return problems


# ---------------------------------------------------------------- output

TABLE_HEAD = """\
// Made by art/hair-layout/make-layout.py; change the script and run art/hair-layout/make.
// Roots of the 628 strands as fractions (x, y from the bottom) of the girl's body picture:
// rows 1-55 the hairline, 56-68 the left side, 69-628 the crown in tufts of four.
"""


def write_table(path, rows):
    lines = [TABLE_HEAD]
    for i in range(0, len(rows), 3):
        lines.append("    " + " ".join("{%sf, %sf}," % r for r in rows[i:i + 3]) + "\n")
    with open(path, "w") as out:
        out.write("".join(lines))


def write_check(root, path, units):
    body = os.path.join(root, "Images", "Characters", "girl_1", "body.png")
    with open(body, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    bw, bh = 520, 800
    colours = ["#00c0ff"] * 55 + ["#ffe000"] * 13 + ["#ff3030"] * 200 + ["#30ff60"] * 160 + ["#ff30ff"] * 200
    dots = "".join('<circle cx="%.2f" cy="%.2f" r="2.2" fill="%s" stroke="#000" stroke-width="0.5"/>'
                   % (x / REF_W * bw, (1 - y / REF_H) * bh, c) for (x, y), c in zip(units, colours))
    band = '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="none" stroke="#fff" stroke-dasharray="4 3"/>' % (
        0.166 * bw, (1 - 0.994) * bh, (0.843 - 0.166) * bw, (0.994 - 0.736) * bh)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="0 0 %d %d">'
           '<image xlink:href="data:image/png;base64,%s" width="%d" height="%d"/>%s%s</svg>'
           % (bw * 2, bh * 2, bw, bh, data, bw, bh, band, dots))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["rsvg-convert", "-o", path], input=svg.encode(), check=True)


def main():
    root = sys.argv[1]
    units, rows = layout()
    problems = check(units, rows)
    if problems:
        sys.exit("hair layout breaks its rules:\n  " + "\n  ".join(problems))
    write_table(os.path.join(root, "Classes", "core", "HairLayoutTable.inc"), rows)
    if len(sys.argv) > 2:
        write_check(root, sys.argv[2], units)


if __name__ == "__main__":
    main()
