"""Drawing kit for the girls, the hair strands and the catalogue items.

Same outline colour and width as the scenes so the whole game reads as one
cartoon style. A Picture collects definitions (gradients, clips) and shapes;
fragments drawn for one picture can be reused inside another (the girls'
small portraits reuse the body and hair drawings), so every id is prefixed.
"""

import math

OUT = "#5a3a6e"   # outline colour of every shape
SW = 5            # outline width of big shapes
SWS = 4           # outline width of small items


def hexrgb(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """Blends two (r, g, b) colours; t = 0 gives a, 1 gives b."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(rgb, t):
    return hexrgb(mix(rgb, (255, 255, 255), t))


def darker(rgb, t):
    return hexrgb(mix(rgb, (0, 0, 0), t))


def parse(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


class Picture:
    """One SVG document: size, optional view box, definitions and shapes."""

    def __init__(self, w, h, prefix="p", view=None):
        self.w, self.h = w, h
        self.view = view or (0, 0, w, h)
        self.prefix = prefix
        self.defs = []
        self.parts = []
        self.count = 0
        # (r, g, b) for every pixel of the rendered PNG that is not fully opaque; None keeps them
        self.edge_colour = None
        # only pixels fainter than this get the edge colour (255: every pixel that is not opaque)
        self.edge_below = 255

    def add(self, *parts):
        self.parts.extend(p for p in parts if p)
        return self

    def uid(self, kind):
        self.count += 1
        return "%s-%s%d" % (self.prefix, kind, self.count)

    def lg(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self.uid("lg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, units, stops_xml(stops)))
        return "url(#%s)" % gid

    def rg(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid("rg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>'
                         % (gid, cx, cy, r, cx if fx is None else fx, cy if fy is None else fy,
                            units, stops_xml(stops)))
        return "url(#%s)" % gid

    def clip(self, shapes):
        cid = self.uid("clip")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shapes))
        return "url(#%s)" % cid

    def blur(self, sd):
        fid = self.uid("blur")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, sd))
        return "url(#%s)" % fid

    def svg(self):
        vx, vy, vw, vh = self.view
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="%s %s %s %s">\n<defs>\n%s\n</defs>\n%s\n</svg>\n'
                % (self.w, self.h, fmt(vx), fmt(vy), fmt(vw), fmt(vh),
                   "\n".join(self.defs), "\n".join(self.parts)))


def stops_xml(stops):
    out = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else 1
        out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (offset, colour, opacity))
    return "".join(out)


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        return s.rstrip("0").rstrip(".") if "." in s else s
    return str(v)


def attrs(fill=None, stroke=OUT, sw=SW, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                 % (stroke, fmt(sw)))
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=OUT, sw=SW, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, sw, extra))


def circle(cx, cy, r, fill=None, stroke=OUT, sw=SW, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), attrs(fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=OUT, sw=SW, extra=""):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), attrs(fill, stroke, sw, extra)))


def rect(x, y, w, h, rx=0, fill=None, stroke=OUT, sw=SW, extra=""):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>'
            % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), attrs(fill, stroke, sw, extra)))


def group(parts, extra=""):
    return "<g %s>%s</g>" % (extra, "".join(p for p in parts if p))


def poly(points):
    return "M" + " L".join("%s %s" % (fmt(float(x)), fmt(float(y))) for x, y in points) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, r_out, r_in, n=5, turn=-90):
    """A star whose tips and dents are softened by quadratic curves."""
    pts = star_points(cx, cy, r_out, r_in, n, turn)
    d = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
        b = ((p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2)
        if i == 0:
            d.append("M%.1f %.1f" % a)
        d.append("Q%.1f %.1f %.1f %.1f" % (p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


def heart(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    return ("M{0:.1f} {1:.1f} C{2:.1f} {3:.1f} {4:.1f} {5:.1f} {6:.1f} {7:.1f} "
            "C{8:.1f} {9:.1f} {10:.1f} {11:.1f} {0:.1f} {12:.1f} "
            "C{13:.1f} {11:.1f} {14:.1f} {9:.1f} {15:.1f} {7:.1f} "
            "C{16:.1f} {5:.1f} {17:.1f} {3:.1f} {0:.1f} {1:.1f} Z").format(
        cx, cy - 0.45 * s,
        cx - 0.25 * s, cy - 1.05 * s, cx - 1.05 * s, cy - 0.95 * s, cx - 1.0 * s, cy - 0.3 * s,
        cx - 0.95 * s, cy + 0.25 * s, cx - 0.4 * s, cy + 0.6 * s, cy + 0.95 * s,
        cx + 0.4 * s, cx + 0.95 * s, cx + 1.0 * s, cx + 1.05 * s, cx + 0.25 * s)


def sparkle(cx, cy, r, fill="#ffffff", stroke=None, sw=0, extra=""):
    """A four-pointed twinkle."""
    k = r * 0.22
    d = ("M{0:.1f} {1:.1f} Q{2:.1f} {3:.1f} {4:.1f} {5:.1f} Q{2:.1f} {6:.1f} {0:.1f} {7:.1f} "
         "Q{8:.1f} {6:.1f} {9:.1f} {5:.1f} Q{8:.1f} {3:.1f} {0:.1f} {1:.1f} Z").format(
        cx, cy - r, cx + k, cy - k, cx + r, cy, cy + k, cy + r, cx - k, cx - r)
    return path(d, fill, stroke, sw, extra)


def petals(cx, cy, n, length, width, fill, stroke=OUT, sw=SWS, turn=0):
    """n rounded petals around a centre, each an ellipse pointing outward."""
    out = []
    for i in range(n):
        a = turn + i * 360.0 / n
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" %s/>'
                   % (fmt(cx), fmt(cy - length / 2.0), fmt(width / 2.0), fmt(length / 2.0),
                      fmt(a), fmt(cx), fmt(cy), attrs(fill, stroke, sw)))
    return "".join(out)
