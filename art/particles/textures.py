"""The particle pictures, as SVG.

Most are white or light grey so that the colours in the particle files tint them; the
darker rims turn into a darker shade of the tint and keep the particles readable on the
game's pale backgrounds. The water drop and the soap bubble carry their own colours and are
drawn under a white tint.
"""
import math

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'


def svg(size, defs, body):
    return (HEAD % (size, size, size, size)) + "<defs>" + defs + "</defs>" + body + "</svg>"


def sparkle():
    """A four-pointed twinkle with a soft glow: the gold sparkles and the blue burst."""
    return svg(64,
               '<radialGradient id="glow"><stop offset="0" stop-color="#fff" stop-opacity="0.75"/>'
               '<stop offset="0.35" stop-color="#fff" stop-opacity="0.3"/>'
               '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
               '<radialGradient id="core"><stop offset="0" stop-color="#fff"/>'
               '<stop offset="1" stop-color="#e4e4e4"/></radialGradient>',
               '<circle cx="32" cy="32" r="30" fill="url(#glow)"/>'
               '<path d="M32 3 Q35.5 28.5 61 32 Q35.5 35.5 32 61 Q28.5 35.5 3 32 Q28.5 28.5 32 3 Z"'
               ' fill="url(#core)" stroke="#c9c0d2" stroke-width="1.2" stroke-linejoin="round"/>'
               '<path d="M32 18 Q33.5 30.5 46 32 Q33.5 33.5 32 46 Q30.5 33.5 18 32 Q30.5 30.5 32 18 Z"'
               ' fill="#fff"/>'
               '<circle cx="32" cy="32" r="4.5" fill="#fff"/>')


def star():
    """A plump five-pointed star with a rim and a shine: the coloured stars."""
    points = []
    for k in range(10):
        r = 28 if k % 2 == 0 else 13.5
        a = math.radians(-90 + 36 * k)
        points.append("%.2f,%.2f" % (32 + r * math.cos(a), 33.5 + r * math.sin(a)))
    return svg(64,
               '<radialGradient id="fill" cx="0.4" cy="0.35" r="0.7">'
               '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#d9d9d9"/>'
               '</radialGradient>',
               '<polygon points="%s" fill="url(#fill)" stroke="#8f8398" stroke-width="4"'
               ' stroke-linejoin="round"/>' % " ".join(points) +
               '<ellipse cx="29" cy="21" rx="2.2" ry="5" fill="#fff" transform="rotate(20 29 21)"/>')


def snowflake():
    """A six-armed flake, white over a soft blue-grey shadow so it shows on white too."""
    arms = []
    for k in range(6):
        rot = 'transform="rotate(%d 32 32)"' % (60 * k)
        arms.append('<g %s><line x1="32" y1="32" x2="32" y2="6"/>'
                    '<polyline points="24,13 32,19 40,13" fill="none"/></g>' % rot)
    body = "".join(arms)
    return svg(64, "",
               '<g stroke="#86a2d4" stroke-width="8.5" stroke-linecap="round" stroke-linejoin="round"'
               ' stroke-opacity="0.9" fill="none">%s</g>' % body +
               '<circle cx="32" cy="32" r="7.5" fill="#86a2d4" fill-opacity="0.9"/>'
               '<g stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"'
               ' fill="none">%s</g>' % body +
               '<circle cx="32" cy="32" r="5" fill="#ffffff"/>')


def droplet():
    """A falling water drop: pale blue with a white glint and a blue rim."""
    return svg(32,
               '<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
               '<stop offset="0" stop-color="#eaf8ff"/><stop offset="1" stop-color="#79c6f4"/>'
               '</linearGradient>',
               '<path d="M16 2.5 C16 2.5 7.5 14.5 7.5 20.5 A8.5 8.5 0 0 0 24.5 20.5'
               ' C24.5 14.5 16 2.5 16 2.5 Z" fill="url(#water)" stroke="#3f8fcf"'
               ' stroke-width="1.6" stroke-linejoin="round"/>'
               '<ellipse cx="12.8" cy="20" rx="1.8" ry="3.6" fill="#fff" fill-opacity="0.9"/>')


def bubble():
    """A soap bubble: clear middle, rainbow rim, white window glints."""
    return svg(64,
               '<radialGradient id="film" cx="0.5" cy="0.5" r="0.5">'
               '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.12"/>'
               '<stop offset="0.88" stop-color="#d8f1ff" stop-opacity="0.5"/>'
               '<stop offset="1" stop-color="#b9e2ff" stop-opacity="0.75"/></radialGradient>'
               '<linearGradient id="rim" x1="0" y1="0" x2="1" y2="1">'
               '<stop offset="0" stop-color="#ff7fbf"/><stop offset="0.35" stop-color="#6cc3f5"/>'
               '<stop offset="0.7" stop-color="#a983f0"/><stop offset="1" stop-color="#ffc93c"/>'
               '</linearGradient>',
               '<circle cx="32" cy="32" r="28" fill="url(#film)"/>'
               '<circle cx="32" cy="32" r="28" fill="none" stroke="url(#rim)" stroke-width="3.5"/>'
               '<path d="M15 27 A18 18 0 0 1 27 14.5" fill="none" stroke="#fff" stroke-width="4"'
               ' stroke-linecap="round" stroke-opacity="0.9"/>'
               '<circle cx="44" cy="45" r="2.6" fill="#fff" fill-opacity="0.8"/>')


def shampoo_blob():
    """A round, soft, glossy blob of lather: the shampoo and conditioner streams."""
    return svg(64,
               '<radialGradient id="gel" cx="0.42" cy="0.38" r="0.62">'
               '<stop offset="0" stop-color="#ffffff"/><stop offset="0.75" stop-color="#e8e8e8"/>'
               '<stop offset="1" stop-color="#c4c4c4"/></radialGradient>'
               '<filter id="soft" x="-0.2" y="-0.2" width="1.4" height="1.4">'
               '<feGaussianBlur stdDeviation="1.2"/></filter>',
               '<circle cx="32" cy="32" r="27" fill="url(#gel)" filter="url(#soft)"/>'
               '<ellipse cx="24" cy="22" rx="8" ry="5" fill="#fff" transform="rotate(-30 24 22)"/>'
               '<circle cx="41" cy="41" r="2.5" fill="#fff" fill-opacity="0.7"/>')


# (file name under Particles/, size in pixels, drawing)
TEXTURES = [
    ("sparkle.png", 64, sparkle),
    ("star.png", 64, star),
    ("snowflake.png", 64, snowflake),
    ("droplet.png", 32, droplet),
    ("bubble.png", 64, bubble),
    ("shampooTex.png", 64, shampoo_blob),
]
