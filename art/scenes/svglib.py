"""Small drawing kit shared by every Tressly scene, button and UI picture.

One palette, one outline colour and one set of rounded shapes keep the whole
game in a single cartoon style.
"""

OUT = "#5a3a6e"      # outline colour of every shape
SW = 5               # outline width
FONT = "Comfortaa"   # rounded bold face for words

PINK = ("#ffc2e2", "#ff7fbf")
HOTPINK = ("#ff9fd2", "#ec4f9f")
LILAC = ("#e3d0ff", "#a983f0")
MINT = ("#c8f7e6", "#4fcfa5")
YELLOW = ("#fff3a8", "#ffc93c")
SKY = ("#d4f0ff", "#6cc3f5")
PEACH = ("#ffe0c8", "#ff9f6b")
CORAL = ("#ffb0b0", "#f05a6e")
WHITE = ("#ffffff", "#e9e2f5")
CREAM = "#fff7ea"


class Canvas:
    """Collects gradient definitions and shapes of one picture."""

    def __init__(self, w, h, view=None):
        self.w, self.h = w, h
        self.view = view or (w, h)
        self.defs = []
        self.parts = []
        self.count = 0

    def add(self, *parts):
        self.parts.extend(parts)
        return self

    def _id(self, kind):
        self.count += 1
        return "%s%d" % (kind, self.count)

    def lg(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self._id("g")
        u = ' gradientUnits="userSpaceOnUse"' if units else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, u, _stops(stops)))
        return "url(#%s)" % gid

    def rg(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id("r")
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>'
                         % (gid, cx, cy, r, cx if fx is None else fx, cy if fy is None else fy, _stops(stops)))
        return "url(#%s)" % gid

    def define(self, kind, body):
        """Adds a raw definition (clip path, pattern, filter) and returns its id."""
        did = self._id(kind)
        self.defs.append(body.replace("@ID", did))
        return did

    def blur(self, sd):
        return self.define("f", '<filter id="@ID" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                                '<feGaussianBlur stdDeviation="%s"/></filter>' % sd)

    def svg_crop(self, x, y, w, h):
        """The part of the drawing inside the box x, y, w, h, at the canvas's pixel size."""
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="%s %s %s %s">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (self.w, self.h, x, y, w, h, "\n".join(self.defs), "\n".join(self.parts)))

    def svg(self, stretch=False):
        vw, vh = self.view
        par = ' preserveAspectRatio="none"' if stretch else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %s %s"%s>\n<defs>%s</defs>\n%s\n</svg>\n'
                % (self.w, self.h, vw, vh, par, "\n".join(self.defs), "\n".join(self.parts)))


def _stops(stops):
    out = []
    n = len(stops)
    for i, s in enumerate(stops):
        if isinstance(s, str):
            off, col, op = i / max(1, n - 1), s, 1
        else:
            col, off, op = (tuple(s) + (1,))[:3]
        out.append('<stop offset="%.3f" stop-color="%s" stop-opacity="%s"/>' % (off, col, op))
    return "".join(out)


def _style(fill, stroke, sw, extra):
    s = 'fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
    return s + (" " + extra if extra else "")


def rect(x, y, w, h, rx=0, fill="none", stroke=OUT, sw=SW, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (x, y, w, h, rx, _style(fill, stroke, sw, extra))


def circle(cx, cy, r, fill="none", stroke=OUT, sw=SW, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (cx, cy, r, _style(fill, stroke, sw, extra))


def ellipse(cx, cy, rx, ry, fill="none", stroke=OUT, sw=SW, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (cx, cy, rx, ry, _style(fill, stroke, sw, extra))


def path(d, fill="none", stroke=OUT, sw=SW, extra=""):
    return '<path d="%s" %s/>' % (d, _style(fill, stroke, sw, extra))


def line(x1, y1, x2, y2, stroke=OUT, sw=SW, extra=""):
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round" %s/>'
            % (x1, y1, x2, y2, stroke, sw, extra))


def group(parts, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, "".join(parts))


def text(x, y, s, size, fill="#ffffff", stroke=OUT, sw=None, font=FONT, anchor="middle", extra=""):
    """Words with a thick outline behind the fill, so they read on any colour."""
    sw = size * 0.16 if sw is None else sw
    base = ('x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" text-anchor="%s" %s'
            % (x, y, font, size, anchor, extra))
    s = s.replace("&", "&amp;")
    out = ""
    if stroke:
        out += ('<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
                % (base, stroke, stroke, sw * 2, s))
    out += '<text %s fill="%s">%s</text>' % (base, fill, s)
    return out


def shine(cx, cy, rx, ry, op=0.55, rot=0):
    return ellipse(cx, cy, rx, ry, "#ffffff", None, extra='opacity="%s" transform="rotate(%s %s %s)"'
                   % (op, rot, cx, cy))


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def star(cx, cy, ro, fill, stroke=OUT, sw=SW, ri=None, n=5, rot=-90):
    return path(star_points(cx, cy, ro, ri or ro * 0.5, n, rot), fill, stroke, sw)


def sparkle(cx, cy, r, fill="#ffffff", stroke=None, sw=3, op=1):
    """Four-pointed twinkle."""
    k = r * 0.22
    d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z"
         % (cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
            cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r))
    return path(d, fill, stroke, sw, 'opacity="%s"' % op)


def heart(cx, cy, s, fill, stroke=OUT, sw=SW):
    # Two lobes and a point, drawn as one closed path.
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
         % (cx, cy + s,
            cx - s * 0.3, cy + s * 0.75, cx - s * 1.1, cy + s * 0.3, cx - s * 1.05, cy - s * 0.3,
            cx - s * 1.0, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.45,
            cx + s * 0.2, cy - s * 1.05, cx + s * 1.0, cy - s * 0.95, cx + s * 1.05, cy - s * 0.3,
            cx + s * 1.1, cy + s * 0.3, cx + s * 0.3, cy + s * 0.75, cx, cy + s))
    return path(d, fill, stroke, sw)


def round_button(c, cx, cy, r, colors, icon="", ring=True):
    """A glossy round button: drop shadow, gradient body, inner ring, shine, then the icon."""
    top, bottom = colors
    body = c.lg([top, bottom])
    out = [circle(cx, cy + r * 0.07, r, OUT, None, extra='opacity="0.3"'),
           circle(cx, cy, r, body, OUT, SW + 1)]
    if ring:
        out.append(circle(cx, cy, r * 0.84, "none", "#ffffff", r * 0.05, 'opacity="0.45"'))
    out.append(shine(cx - r * 0.32, cy - r * 0.5, r * 0.42, r * 0.2, 0.6, -25))
    out.append(icon)
    return "".join(out)


def pill_button(c, x, y, w, h, colors, label="", size=None, icon="", text_dx=0):
    """A glossy rounded-rectangle button with words."""
    top, bottom = colors
    r = h / 2
    out = [rect(x, y + h * 0.08, w, h, r, OUT, None, extra='opacity="0.3"'),
           rect(x, y, w, h, r, c.lg([top, bottom]), OUT, SW + 1),
           rect(x + h * 0.12, y + h * 0.12, w - h * 0.24, h - h * 0.24, r * 0.76, "none", "#ffffff", 3,
                'opacity="0.45"'),
           rect(x + r * 0.5, y + h * 0.12, w - r, h * 0.28, h * 0.14, "#ffffff", None, 'opacity="0.45"'),
           icon]
    if label:
        size = size or h * 0.36
        out.append(text(x + w / 2 + text_dx, y + h / 2 + size * 0.36, label, size))
    return "".join(out)


def rounded_triangle(cx, cy, s, direction="right"):
    """A play triangle with softened corners."""
    if direction == "right":
        return ("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z"
                % (cx - s * 0.45, cy - s * 0.72, cx - s * 0.45, cy - s * 0.92, cx - s * 0.25, cy - s * 0.8,
                   cx + s * 0.72, cy - s * 0.12, cx + s * 0.9, cy, cx + s * 0.72, cy + s * 0.12,
                   cx - s * 0.25, cy + s * 0.8, cx - s * 0.45, cy + s * 0.92, cx - s * 0.45, cy + s * 0.72))
    raise ValueError(direction)


def arrow_path(cx, cy, s, direction=1):
    """A chunky arrow pointing right (direction 1) or left (direction -1)."""
    d = direction
    pts = [(-0.7, -0.22), (0.05, -0.22), (0.05, -0.6), (0.75, 0), (0.05, 0.6), (0.05, 0.22), (-0.7, 0.22)]
    return "M" + " L".join("%.1f %.1f" % (cx + d * px * s, cy + py * s) for px, py in pts) + " Z"
