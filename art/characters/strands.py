"""The hair strand pictures.

white.png is tinted at run time, so it stays pure white and carries its
shading in alpha only: a soft root (strands overlap there), full along the
lock, a tapered tip. The salon hangs a strand from 87% of its picture's height
and scales it about 95%, squeezed to half its height on the girl, so a
straight lock of this size hangs from the crown past the chin at the starting
length, and reaches the shoulders grown with the magic oil. The lock starts a
little above the hanging point, which gives the head its volume. trans.png
lies untinted over the white picture: a gloss streak and thin dark edge lines
for the straight lock, the coils' shadows and glints for the curl, whose
ringlet springs up to a little over half the straight length.
"""

from kit import OUT, Picture, path, group, fmt

STRAND_W, STRAND_H = 48, 640
# Where the lock starts, as a fraction of the picture's height from its top.
LOCK_TOP = 0.10


def straight_outline(w, h):
    return ("M{a} {t} C{a} {t0} {b} {t0} {b} {t} L{c} {m} Q{d} {k} {x} {tip} "
            "Q{e} {k} {f} {m} Z").format(
        a=w * 0.14, b=w * 0.86, t=h * (LOCK_TOP + 0.025), t0=h * LOCK_TOP, c=w * 0.90, m=h * 0.72,
        d=w * 0.82, k=h * 0.94, x=w * 0.5, tip=h * 0.995, e=w * 0.18, f=w * 0.10)


def straight_white():
    w, h = STRAND_W, STRAND_H
    pic = Picture(w, h, "straight-white")
    across = pic.lg([(0, "#ffffff", 0.55), (0.3, "#ffffff", 1), (0.7, "#ffffff", 1), (1, "#ffffff", 0.55)],
                    0, 0, 1, 0)
    pic.add(path(straight_outline(w, h), across, None))
    # a slightly see-through root so the overlapping roots do not build a hard band
    fade = pic.lg([(0, "#ffffff", 1), (1, "#ffffff", 0)], 0, 0, 0, 1)
    mask_id = pic.uid("mask")
    pic.defs.append('<mask id="%s"><rect width="%d" height="%d" fill="#ffffff"/>'
                    '<rect width="%d" height="%s" fill="%s" opacity="0.45"/></mask>'
                    % (mask_id, w, h, w, fmt(h * (LOCK_TOP + 0.06)), fade))
    pic.parts = [group(pic.parts, 'mask="url(#%s)"' % mask_id)]
    return pic


def straight_trans():
    w, h = STRAND_W, STRAND_H
    pic = Picture(w, h, "straight-trans")
    outline = straight_outline(w, h)
    clip = pic.clip('<path d="%s"/>' % outline)
    pic.add(group([
        path(outline, None, OUT, 3, 'opacity="0.3"'),
        path("M{a} {b} Q{c} {d} {e} {f}".format(a=w * 0.36, b=h * (LOCK_TOP + 0.04), c=w * 0.30, d=h * 0.45,
                                                e=w * 0.42, f=h * 0.78),
             None, "#ffffff", 3.5, 'opacity="0.45"'),
        path("M{a} {b} Q{c} {d} {e} {f}".format(a=w * 0.64, b=h * 0.2, c=w * 0.70, d=h * 0.5,
                                                e=w * 0.58, f=h * 0.86),
             None, OUT, 1.5, 'opacity="0.3"'),
    ], 'clip-path="%s"' % clip))
    return pic


def curl_coils(w, h):
    """Centre, half width and tilt of each turn of the ringlet, root to tip."""
    coils = []
    n = 9
    top, bottom = h * (LOCK_TOP + 0.05), h * 0.56
    for i in range(n):
        t = i / (n - 1.0)
        coils.append((w * (0.5 + 0.05 * (1 if i % 2 else -1)), top + (bottom - top) * t,
                      w * (0.46 - 0.14 * t), h * 0.05))
    return coils


def coil_ellipse(x, y, rx, ry, extra=""):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(-18 %s %s)" %s/>'
            % (fmt(x), fmt(y), fmt(rx), fmt(ry), fmt(x), fmt(y), extra))


def curl_outline(w, h):
    coils = curl_coils(w, h)
    shapes = ['<path d="M{a} {t} C{a} {t0} {b} {t0} {b} {t} L{b} {m} L{a} {m} Z"/>'.format(
        a=w * 0.2, b=w * 0.8, t=h * (LOCK_TOP + 0.02), t0=h * LOCK_TOP, m=h * (LOCK_TOP + 0.05))]
    shapes += [coil_ellipse(x, y, rx, ry) for x, y, rx, ry in coils]
    x, y, rx, ry = coils[-1]
    shapes.append('<path d="M{a} {y} Q{c} {m} {x} {tip} Q{d} {m} {b} {y} Z"/>'.format(
        a=x - rx * 0.9, b=x + rx * 0.9, y=y, c=x - rx * 0.5, d=x + rx * 0.5, m=y + h * 0.05,
        x=x, tip=y + h * 0.07))
    return shapes


def curl_white():
    w, h = STRAND_W, STRAND_H
    pic = Picture(w, h, "curl-white")
    across = pic.lg([(0, "#ffffff", 0.75), (0.3, "#ffffff", 1), (0.7, "#ffffff", 1), (1, "#ffffff", 0.75)],
                    0, 0, w, 0, user=True)
    pic.add(group(curl_outline(w, h), 'fill="%s"' % across))
    return pic


def curl_trans():
    w, h = STRAND_W, STRAND_H
    pic = Picture(w, h, "curl-trans")
    clip = pic.clip("".join(curl_outline(w, h)))
    lines = []
    for x, y, rx, ry in curl_coils(w, h):
        # the shadowed lower rim of each turn and a glint on its upper side
        lines.append(path("M{a} {b} Q{c} {d} {e} {f}".format(
            a=fmt(x - rx), b=fmt(y + ry * 0.2), c=fmt(x), d=fmt(y + ry * 1.9), e=fmt(x + rx), f=fmt(y - ry * 0.9)),
            None, OUT, 2.2, 'opacity="0.45"'))
        lines.append(path("M{a} {b} Q{c} {d} {e} {f}".format(
            a=fmt(x - rx * 0.6), b=fmt(y - ry * 0.1), c=fmt(x - rx * 0.1), d=fmt(y - ry * 0.9),
            e=fmt(x + rx * 0.4), f=fmt(y - ry * 1.0)),
            None, "#ffffff", 2.2, 'opacity="0.55"'))
    pic.add(group(lines, 'clip-path="%s"' % clip))
    return pic


def pictures():
    return {
        "Hair/straight/white.png": straight_white(),
        "Hair/straight/trans.png": straight_trans(),
        "Hair/full_curl/white.png": curl_white(),
        "Hair/full_curl/trans.png": curl_trans(),
    }

