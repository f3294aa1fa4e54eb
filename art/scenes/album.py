"""Undo in the salon and the portrait album: their buttons."""
from svglib import *  # noqa: F401,F403
import svglib as L
from icons import W_
from pictures import hud_button, finale_button


def icon_undo(cx, cy, s):
    # A hook-shaped arrow: along the top to the left, round and back down on the right.
    d = ("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s"
         % (cx - s * 0.3, cy - s * 0.3, cx + s * 0.1, cy - s * 0.3, s * 0.32, s * 0.32,
            cx + s * 0.1, cy + s * 0.34, cx - s * 0.25, cy + s * 0.34))
    head = ("M%s %s L%s %s L%s %s Z" % (cx - s * 0.62, cy - s * 0.3, cx - s * 0.22, cy - s * 0.62,
                                          cx - s * 0.22, cy + s * 0.02))
    return path(d, "none", OUT, s * 0.34) + path(d, "none", W_, s * 0.18) + path(head, W_, OUT, 5)


def icon_album(cx, cy, s):
    # Two framed pictures, one behind the other, with a little heart.
    back = group([rect(-s * 0.5, -s * 0.4, s * 0.9, s * 0.72, s * 0.08, "#fff3a8", OUT, 5)],
                 "translate(%s %s) rotate(-12)" % (cx - s * 0.08, cy - s * 0.02))
    front = (rect(cx - s * 0.38, cy - s * 0.3, s * 0.9, s * 0.72, s * 0.08, W_, OUT, 5) +
             rect(cx - s * 0.26, cy - s * 0.18, s * 0.66, s * 0.48, s * 0.05, L.SKY[0], OUT, 3) +
             heart(cx + s * 0.07, cy + s * 0.04, s * 0.16, "#ff7fbf", OUT, 3))
    return back + front


def icon_bin(cx, cy, s):
    lid = rect(cx - s * 0.5, cy - s * 0.48, s, s * 0.16, s * 0.06, W_, OUT, 5)
    handle = rect(cx - s * 0.16, cy - s * 0.62, s * 0.32, s * 0.16, s * 0.06, W_, OUT, 5)
    body = path("M%s %s L%s %s L%s %s L%s %s Z" % (cx - s * 0.4, cy - s * 0.28, cx + s * 0.4, cy - s * 0.28,
                                                   cx + s * 0.32, cy + s * 0.58, cx - s * 0.32, cy + s * 0.58),
                W_, OUT, 5)
    ribs = "".join(line(cx + k * s, cy - s * 0.12, cx + k * s * 0.85, cy + s * 0.44, OUT, 4) for k in (-0.18, 0, 0.18))
    return handle + lid + body + ribs


def register(picture):
    picture("4_HairStyle/buttonUndo.png", 110, 110)(lambda: hud_button(icon_undo, L.MINT))
    picture("Buttons/buttonAlbum.png", 150, 150)(lambda: finale_button(icon_album, L.LILAC, "Album"))
    picture("Buttons/buttonBin.png", 150, 150)(lambda: finale_button(icon_bin, ("#ffb3b3", "#ef5a5a"), "Remove"))
