"""White cartoon icons with the game's outline, drawn around a centre (cx, cy) at size s."""
import math

from svglib import *  # noqa: F401,F403
import svglib as L

W_ = "#ffffff"


def icon_home(cx, cy, s):
    d = ("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z"
         % (cx, cy - s * 0.62, cx + s * 0.62, cy - s * 0.02, cx + s * 0.42, cy - s * 0.02, cx + s * 0.42, cy + s * 0.55,
            cx - s * 0.42, cy + s * 0.55, cx - s * 0.42, cy - s * 0.02, cx - s * 0.62, cy - s * 0.02))
    return (path(d, W_, OUT, 5) +
            rect(cx - s * 0.13, cy + s * 0.18, s * 0.26, s * 0.37, s * 0.08, L.YELLOW[1], OUT, 4))


def icon_speaker(cx, cy, s, on=True):
    d = ("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z"
         % (cx - s * 0.62, cy - s * 0.2, cx - s * 0.3, cy - s * 0.2, cx + s * 0.08, cy - s * 0.55,
            cx + s * 0.08, cy + s * 0.55, cx - s * 0.3, cy + s * 0.2, cx - s * 0.62, cy + s * 0.2))
    out = path(d, W_, OUT, 5)
    if on:
        for k in (0.3, 0.55):
            r = s * k
            a = math.radians(48)
            arc = "M%s %s A%s %s 0 0 1 %s %s" % (cx + r * math.cos(a), cy - r * math.sin(a), r, r,
                                                 cx + r * math.cos(a), cy + r * math.sin(a))
            out += path(arc, "none", OUT, 13) + path(arc, "none", W_, 6)
    else:
        for a in (1, -1):
            x1, y1, x2, y2 = cx + s * 0.25, cy - s * 0.28 * a, cx + s * 0.75, cy + s * 0.28 * a
            out += line(x1, y1, x2, y2, OUT, 15) + line(x1, y1, x2, y2, "#ff5a7a", 8)
    return out


def icon_camera(cx, cy, s):
    return (rect(cx - s * 0.25, cy - s * 0.52, s * 0.5, s * 0.25, s * 0.08, W_, OUT, 5) +
            rect(cx - s * 0.68, cy - s * 0.36, s * 1.36, s * 0.9, s * 0.2, W_, OUT, 5) +
            circle(cx, cy + s * 0.08, s * 0.3, L.SKY[1], OUT, 5) +
            circle(cx - s * 0.08, cy, s * 0.09, W_, None) +
            circle(cx + s * 0.45, cy - s * 0.2, s * 0.07, "#ff7fbf", None))


def icon_replay(cx, cy, s):
    r = s * 0.48
    arc = "M%s %s A%s %s 0 1 1 %s %s" % (cx - r * 0.05, cy - r, r, r, cx - r, cy + r * 0.15)
    head = ("M%s %s L%s %s L%s %s Z" % (cx - r * 0.45, cy - r * 1.42, cx + r * 0.38, cy - r * 0.98,
                                          cx - r * 0.45, cy - r * 0.52))
    return (path(arc, "none", OUT, s * 0.34) + path(arc, "none", W_, s * 0.18) +
            path(head, W_, OUT, 5))


def icon_share(cx, cy, s):
    pts = [(cx + s * 0.38, cy - s * 0.42), (cx - s * 0.38, cy), (cx + s * 0.38, cy + s * 0.42)]
    out = ""
    for a, b in ((0, 1), (1, 2)):
        out += line(pts[a][0], pts[a][1], pts[b][0], pts[b][1], OUT, s * 0.2)
        out += line(pts[a][0], pts[a][1], pts[b][0], pts[b][1], W_, s * 0.09)
    for x, y in pts:
        out += circle(x, y, s * 0.2, W_, OUT, 5)
    return out


def icon_menu(cx, cy, s):
    out = ""
    for k in (-0.34, 0, 0.34):
        out += rect(cx - s * 0.5, cy + k * s - s * 0.09, s, s * 0.18, s * 0.09, W_, OUT, 4)
    return out


def icon_lock(cx, cy, s, body=None):
    body = body or L.YELLOW[1]
    return (path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s"
                 % (cx - s * 0.3, cy, cx - s * 0.3, cy - s * 0.35, s * 0.3, s * 0.3, cx + s * 0.3, cy - s * 0.35,
                    cx + s * 0.3, cy), "none", OUT, s * 0.26) +
            path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s"
                 % (cx - s * 0.3, cy, cx - s * 0.3, cy - s * 0.35, s * 0.3, s * 0.3, cx + s * 0.3, cy - s * 0.35,
                    cx + s * 0.3, cy), "none", "#d8d2e6", s * 0.12) +
            rect(cx - s * 0.5, cy - s * 0.1, s, s * 0.78, s * 0.16, body, OUT, max(3, s * 0.08)) +
            circle(cx, cy + s * 0.22, s * 0.1, OUT, None) +
            rect(cx - s * 0.04, cy + s * 0.24, s * 0.08, s * 0.2, s * 0.04, OUT, None))


def icon_tick(cx, cy, s, fill="#5fd35f"):
    d = "M%s %s L%s %s L%s %s" % (cx - s * 0.5, cy, cx - s * 0.12, cy + s * 0.38, cx + s * 0.55, cy - s * 0.42)
    return path(d, "none", OUT, s * 0.42) + path(d, "none", fill, s * 0.24)


def icon_cross(cx, cy, s, fill=W_):
    out = ""
    for a in (1, -1):
        out += line(cx - s * 0.4, cy - s * 0.4 * a, cx + s * 0.4, cy + s * 0.4 * a, OUT, s * 0.36)
    for a in (1, -1):
        out += line(cx - s * 0.4, cy - s * 0.4 * a, cx + s * 0.4, cy + s * 0.4 * a, fill, s * 0.18)
    return out


def icon_gift(cx, cy, s):
    return (rect(cx - s * 0.5, cy - s * 0.15, s, s * 0.65, s * 0.08, "#ff7fbf", OUT, 4) +
            rect(cx - s * 0.58, cy - s * 0.38, s * 1.16, s * 0.28, s * 0.08, "#ff9fd2", OUT, 4) +
            rect(cx - s * 0.1, cy - s * 0.38, s * 0.2, s * 0.88, 0, L.YELLOW[1], OUT, 3) +
            path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s"
                 % (cx, cy - s * 0.38, cx - s * 0.15, cy - s * 0.8, cx - s * 0.55, cy - s * 0.6, cx, cy - s * 0.38,
                    cx + s * 0.55, cy - s * 0.6, cx + s * 0.15, cy - s * 0.8, cx, cy - s * 0.38),
                 L.YELLOW[1], OUT, 4))


def icon_shield(cx, cy, s):
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
         % (cx, cy - s * 0.62,
            cx + s * 0.2, cy - s * 0.5, cx + s * 0.4, cy - s * 0.45, cx + s * 0.55, cy - s * 0.45,
            cx + s * 0.55, cy + s * 0.1, cx + s * 0.35, cy + s * 0.45, cx, cy + s * 0.65,
            cx - s * 0.35, cy + s * 0.45, cx - s * 0.55, cy + s * 0.1, cx - s * 0.55, cy - s * 0.45,
            cx - s * 0.4, cy - s * 0.45, cx - s * 0.2, cy - s * 0.5, cx, cy - s * 0.62))
    return path(d, W_, OUT, 5) + icon_lock(cx, cy + s * 0.02, s * 0.5, L.MINT[1])
