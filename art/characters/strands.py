"""The hair strand pictures.

white.png is tinted at run time, so it is drawn in light greys: the tint gives
the colour and the greys give each lock its shape. A lighter band runs down
the lock and the edges darken, so that neighbouring strands stand apart
instead of melting into one block; a few fine darker lines give it the grain
of hair. The root is soft (strands overlap there) and the tip tapers long and
soft, because the salon squeezes the picture to about a third of its height
and the tips of a tuft meet at slightly different heights: a hard point would
step there. The faintest edge pixels carry the edge grey, so the linear
filter never pulls black into them.

The salon hangs a strand from 87% of its picture's height and scales it about
95%, squeezed to half its height on the girl, so at the starting length a
straight lock of this size hangs about 96 points: from the top of the head it
ends above the brows, as a fringe, and from the temples it falls past the eyes
to the cheeks (the roots are laid out for it, art/hair-layout); grown with the
magic oil it reaches the chin. The lock starts a little above the hanging
point, which gives the head its volume. trans.png lies untinted over the white
picture: a gloss along the light band and soft darker edges for the straight
lock, the coils' shadows and glints for the curl, whose ringlet springs up to
a little over half the straight length. sheen.png, the untinted shine over
each look, is what keeps dark colours from turning into one flat shadow.
"""

from kit import OUT, Picture, path, group, fmt

STRAND_W, STRAND_H = 48, 308
# Where the lock starts, as a fraction of the picture's height from its top.
LOCK_TOP = 0.10
# The grey of the lock's edges, which every soft edge pixel carries too.
EDGE_GREY = (112, 112, 112)
# The lock fades out below this fraction of the picture's height, so the tips feather.
TIP_FADE = 0.84
# Only the faintest edge pixels, whose colour the renderer rounds far off, are given the edge
# grey; fainter than that they would lose the lock's shading where the tip fades out.
EDGE_BELOW = 40
# Soft edges: a little across, more along the lock, which the salon squeezes most.
SOFTEN = "0.7 2.4"
SOFTEN_CURL = "0.7 1.2"


def grey(level):
    v = int(round(255 * level))
    return "#%02x%02x%02x" % (v, v, v)


def straight_outline(w, h):
    """A lock with a rounded top, as wide as the picture, that narrows over its lower half into a long soft point."""
    return ("M{a} {t} C{a} {t0} {b} {t0} {b} {t} L{c} {m} C{c} {k1} {d} {k2} {x} {tip} "
            "C{e} {k2} {f} {k1} {f} {m} Z").format(
        a=w * 0.10, b=w * 0.90, t=h * (LOCK_TOP + 0.05), t0=h * (LOCK_TOP - 0.012), c=w * 0.92, m=h * 0.52,
        k1=h * 0.76, d=w * 0.78, k2=h * 0.985, x=w * 0.5, tip=h * 0.99, e=w * 0.22, f=w * 0.08)


# Across the lock: dark edges, a light band a little left of the middle.
ACROSS = [(0, 0.44), (0.12, 0.62), (0.28, 0.9), (0.4, 1.0), (0.5, 0.93), (0.66, 0.8), (0.86, 0.62), (1, 0.44)]


def grain(w, h):
    """Fine darker lines down the lock that run together at the tip."""
    lines = []
    for x0, bend, level, width in ((0.24, 0.02, 0.62, 1.6), (0.58, -0.03, 0.66, 1.4), (0.76, 0.02, 0.58, 1.4)):
        lines.append(path("M{a} {b} C{c} {d} {e} {f} {g} {k}".format(
            a=fmt(w * x0), b=fmt(h * (LOCK_TOP + 0.03)), c=fmt(w * (x0 + bend)), d=fmt(h * 0.4),
            e=fmt(w * (x0 + 0.5 * (0.5 - x0))), f=fmt(h * 0.7), g=fmt(w * (0.5 + 0.3 * (x0 - 0.5))), k=fmt(h * 0.93)),
            None, grey(level), width, 'opacity="0.8"'))
    return lines


def soft_root(pic, parts, w, h, softness):
    """Blurs the lock's edges and lets its root fade, so overlapping roots build no hard band."""
    fade = pic.lg([(0, "#000000", 1), (1, "#000000", 0)], 0, 0, 0, 1)
    mask_id = pic.uid("mask")
    tip = pic.lg([(0, "#ffffff", 1), (TIP_FADE, "#ffffff", 1), (0.995, "#ffffff", 0.45)], 0, 0, 0, 1)
    pic.defs.append('<mask id="%s"><rect width="%d" height="%d" fill="%s"/>'
                    '<rect width="%d" height="%s" fill="%s" opacity="0.45"/></mask>'
                    % (mask_id, w, h, tip, w, fmt(h * (LOCK_TOP + 0.06)), fade))
    fid = pic.uid("soft")
    pic.defs.append('<filter id="%s" x="-20%%" y="-5%%" width="140%%" height="110%%">'
                    '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, softness))
    return group([group(parts, 'filter="url(#%s)"' % fid)], 'mask="url(#%s)"' % mask_id)


def straight_white():
    w, h = STRAND_W, STRAND_H
    pic = Picture(w, h, "straight-white")
    outline = straight_outline(w, h)
    across = pic.lg([(o, grey(v)) for o, v in ACROSS], 0, 0, 1, 0)
    clip = pic.clip('<path d="%s"/>' % outline)
    # a touch of shade under the crown, where the lock comes out from under its neighbours
    shade = pic.lg([(0, "#000000", 0.16), (1, "#000000", 0)], 0, 0, 0, 1)
    lock = [path(outline, across, None),
            group(grain(w, h) + ['<rect x="0" y="%s" width="%d" height="%s" fill="%s"/>'
                                 % (fmt(h * LOCK_TOP), w, fmt(h * 0.2), shade)],
                  'clip-path="%s"' % clip)]
    pic.add(soft_root(pic, lock, w, h, SOFTEN))
    pic.edge_colour, pic.edge_below = EDGE_GREY, EDGE_BELOW
    return pic


def straight_trans():
    w, h = STRAND_W, STRAND_H
    pic = Picture(w, h, "straight-trans")
    outline = straight_outline(w, h)
    clip = pic.clip('<path d="%s"/>' % outline)
    fid = pic.uid("soft")
    pic.defs.append('<filter id="%s" x="-20%%" y="-5%%" width="140%%" height="110%%">'
                    '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, SOFTEN))
    pic.add(group([group([
        path(outline, None, OUT, 4, 'opacity="0.22"'),
        # the gloss along the light band, brightest a third of the way down
        path("M{a} {b} C{c} {d} {e} {f} {g} {k}".format(a=w * 0.38, b=h * (LOCK_TOP + 0.05), c=w * 0.34, d=h * 0.3,
                                                        e=w * 0.36, f=h * 0.55, g=w * 0.46, k=h * 0.8),
             None, "#ffffff", 4, 'opacity="0.4"'),
        path("M{a} {b} Q{c} {d} {e} {f}".format(a=w * 0.40, b=h * 0.2, c=w * 0.36, d=h * 0.32, e=w * 0.39, f=h * 0.44),
             None, "#ffffff", 3, 'opacity="0.45"'),
    ], 'clip-path="%s"' % clip)], 'filter="url(#%s)"' % fid))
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


def curl_tip(w, h):
    x, y, rx, ry = curl_coils(w, h)[-1]
    return '<path d="M{a} {y} Q{c} {m} {x} {tip} Q{d} {m} {b} {y} Z"/>'.format(
        a=x - rx * 0.9, b=x + rx * 0.9, y=y, c=x - rx * 0.5, d=x + rx * 0.5, m=y + h * 0.05,
        x=x, tip=y + h * 0.07)


def curl_outline(w, h):
    shapes = ['<path d="M{a} {t} C{a} {t0} {b} {t0} {b} {t} L{b} {m} L{a} {m} Z"/>'.format(
        a=w * 0.2, b=w * 0.8, t=h * (LOCK_TOP + 0.02), t0=h * LOCK_TOP, m=h * (LOCK_TOP + 0.05))]
    shapes += [coil_ellipse(x, y, rx, ry) for x, y, rx, ry in curl_coils(w, h)]
    shapes.append(curl_tip(w, h))
    return shapes


def curl_white():
    w, h = STRAND_W, STRAND_H
    pic = Picture(w, h, "curl-white")
    # each turn is lit on its upper side and falls into shade on its lower rim, so the turns
    # stand apart even before the overlay's glints
    turn = pic.lg([(0, grey(1.0)), (0.45, grey(0.9)), (0.8, grey(0.66)), (1, grey(0.5))], 0, 0, 0, 1)
    across = pic.lg([(o, grey(v)) for o, v in ACROSS], 0, 0, 1, 0)
    shapes = curl_outline(w, h)
    parts = [group(shapes[:1], 'fill="%s"' % across)]
    parts += [coil_ellipse(x, y, rx, ry, 'fill="%s"' % turn) for x, y, rx, ry in curl_coils(w, h)]
    parts.append(group([curl_tip(w, h)], 'fill="%s"' % across))
    pic.add(soft_root(pic, parts, w, h, SOFTEN_CURL))
    pic.edge_colour, pic.edge_below = EDGE_GREY, EDGE_BELOW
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
            None, OUT, 2.2, 'opacity="0.4"'))
        lines.append(path("M{a} {b} Q{c} {d} {e} {f}".format(
            a=fmt(x - rx * 0.6), b=fmt(y - ry * 0.1), c=fmt(x - rx * 0.1), d=fmt(y - ry * 0.9),
            e=fmt(x + rx * 0.4), f=fmt(y - ry * 1.0)),
            None, "#ffffff", 2.2, 'opacity="0.5"'))
    fid = pic.uid("soft")
    pic.defs.append('<filter id="%s" x="-20%%" y="-5%%" width="140%%" height="110%%">'
                    '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, SOFTEN_CURL))
    pic.add(group([group(lines, 'clip-path="%s"' % clip)], 'filter="url(#%s)"' % fid))
    return pic


def sheen_picture(name, shapes_of, softness):
    """White light that the tint never reaches: whatever the colour, even near black, the lock
    keeps its shine. Kept faint, because a whole head of locks lies over one another."""
    w, h = STRAND_W, STRAND_H
    pic = Picture(w, h, name)
    fid = pic.uid("soft")
    pic.defs.append('<filter id="%s" x="-30%%" y="-10%%" width="160%%" height="120%%">'
                    '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, softness))
    pic.add(group(shapes_of(w, h), 'filter="url(#%s)"' % fid))
    pic.edge_colour, pic.edge_below = (255, 255, 255), 255
    return pic


def straight_sheen_shapes(w, h):
    # the band of light a lit head of hair shows a third of the way down, brightest on the
    # lock's light side, and a faint glow along the rest of it
    return [path("M{a} {b} C{c} {d} {e} {f} {g} {k}".format(a=w * 0.40, b=h * 0.16, c=w * 0.36, d=h * 0.26,
                                                            e=w * 0.37, f=h * 0.36, g=w * 0.42, k=h * 0.46),
                 None, "#ffffff", 9, 'opacity="0.62"'),
            path("M{a} {b} L{c} {d}".format(a=w * 0.62, b=h * 0.2, c=w * 0.6, d=h * 0.38),
                 None, "#ffffff", 5, 'opacity="0.35"'),
            path("M{a} {b} C{c} {d} {e} {f} {g} {k}".format(a=w * 0.40, b=h * 0.5, c=w * 0.4, d=h * 0.62,
                                                            e=w * 0.44, f=h * 0.74, g=w * 0.48, k=h * 0.86),
                 None, "#ffffff", 6, 'opacity="0.16"')]


def curl_sheen_shapes(w, h):
    # a glint on the upper side of every turn of the ringlet
    return [path("M{a} {b} Q{c} {d} {e} {f}".format(
        a=fmt(x - rx * 0.55), b=fmt(y - ry * 0.2), c=fmt(x - rx * 0.1), d=fmt(y - ry * 1.0),
        e=fmt(x + rx * 0.35), f=fmt(y - ry * 0.9)), None, "#ffffff", 4.5, 'opacity="0.6"')
        for x, y, rx, ry in curl_coils(w, h)]


def pictures():
    return {
        "Hair/straight/white.png": straight_white(),
        "Hair/straight/trans.png": straight_trans(),
        "Hair/straight/sheen.png": sheen_picture("straight-sheen", straight_sheen_shapes, SOFTEN),
        "Hair/full_curl/white.png": curl_white(),
        "Hair/full_curl/trans.png": curl_trans(),
        "Hair/full_curl/sheen.png": sheen_picture("curl-sheen", curl_sheen_shapes, SOFTEN_CURL),
    }
