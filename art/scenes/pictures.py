"""Every scene, button and UI picture of Tressly, as (file name, width, height, drawing)."""
from svglib import *  # noqa: F401,F403
import svglib as L
from icons import *  # noqa: F401,F403
import scenes_bg

ALL = []


def picture(name, w, h):
    def register(fn):
        ALL.append((name, w, h, fn))
        return fn
    return register


# ---------------------------------------------------------------- Buttons/
def hud_button(icon, colors, size=110):
    c = Canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 6
    c.add(round_button(c, cx, cy - 2, r, colors, icon(cx, cy - 2, r * 0.95)))
    return c.svg()


picture("Buttons/menu-button.png", 110, 110)(lambda: hud_button(icon_menu, L.LILAC))
picture("Buttons/home-button.png", 110, 110)(lambda: hud_button(icon_home, L.SKY))
picture("Buttons/sound-on-button.png", 110, 110)(lambda: hud_button(lambda x, y, s: icon_speaker(x, y, s, True), L.MINT))
picture("Buttons/sound-off-button.png", 110, 110)(lambda: hud_button(lambda x, y, s: icon_speaker(x, y, s, False),
                                                                     ("#e4e0ea", "#a69bb5")))
picture("Buttons/camera-button.png", 110, 110)(lambda: hud_button(icon_camera, L.PINK))
picture("Buttons/replay-button.png", 110, 110)(lambda: hud_button(icon_replay, L.YELLOW))


def arrow_button(direction, size, colors):
    c = Canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 7
    d = arrow_path(cx + direction * r * 0.04, cy - 2, r * 0.8, direction)
    c.add(round_button(c, cx, cy - 2, r, colors, path(d, W_, OUT, 6)))
    return c.svg()


picture("Buttons/next.png", 130, 130)(lambda: arrow_button(1, 130, L.MINT))
picture("Buttons/back.png", 130, 130)(lambda: arrow_button(-1, 130, L.MINT))


def layer_arrow(direction):
    """Paging tab of the salon tool bar: a rounded tab with a fat arrow."""
    w, h = 84, 124
    c = Canvas(w, h)
    body = c.lg(list(L.HOTPINK))
    c.add(rect(6, 10, w - 12, h - 16, 30, OUT, None, 'opacity="0.3"'),
          rect(6, 5, w - 12, h - 16, 30, body, OUT, 6),
          rect(16, 14, w - 32, 22, 11, W_, None, 'opacity="0.45"'))
    cx, cy = w / 2, h / 2 - 3
    s = 26
    d = ("M%s %s L%s %s L%s %s Z" % (cx - direction * s * 0.7, cy - s, cx + direction * s * 0.9, cy,
                                     cx - direction * s * 0.7, cy + s))
    c.add(path(d, W_, OUT, 6))
    return c.svg()


picture("Buttons/next_layer.png", 84, 124)(lambda: layer_arrow(1))
picture("Buttons/back_layer.png", 84, 124)(lambda: layer_arrow(-1))


def finale_button(icon, colors, label):
    size = 150
    c = Canvas(size, size)
    cx, cy, r = 75, 72, 66
    c.add(round_button(c, cx, cy, r, colors, icon(cx, cy - 12, r * 0.72)))
    c.add(text(cx, cy + 44, label, 24))
    return c.svg()


picture("Buttons/share.png", 150, 150)(lambda: finale_button(icon_share, L.SKY, "Share"))
picture("Buttons/replay.png", 150, 150)(lambda: finale_button(icon_replay, L.HOTPINK, "Again"))


@picture("Buttons/pointer.png", 160, 160)
def pointer():
    # Drawn in white and greys: the game tints it green.
    c = Canvas(160, 160)
    ring = c.rg([("#ffffff", 0), ("#ffffff", 0.6, 0), ("#ffffff", 0.75, 0.9), ("#e8e8e8", 0.9, 1), ("#ffffff", 1, 0)])
    c.add(circle(80, 80, 76, ring, None),
          circle(80, 80, 56, "none", "#ffffff", 10),
          circle(80, 80, 56, "none", "#bdbdbd", 3, 'opacity="0.8"'),
          circle(80, 80, 28, "#ffffff", "#9e9e9e", 4),
          circle(72, 72, 9, "#ffffff", None))
    return c.svg()


# ---------------------------------------------------------------- scene backgrounds
scenes_bg.register(picture, "1_MainMenuScene/bg.png", scenes_bg.main_menu)
scenes_bg.register(picture, "CharacterSelection/bg.png", scenes_bg.selection)
# The counter's cabinet hides the bathroom's floor but while the counter slides in: a quarter of
# the resolution does for it.
scenes_bg.register(picture, "3_ShampooScene/bg.png", scenes_bg.bathroom, {"-bottom": (192, 96)})
scenes_bg.register(picture, "4_HairStyle/bg.png", scenes_bg.salon)
scenes_bg.register(picture, "5_EndScene/bg.png", scenes_bg.finale)


import props  # noqa: E402
import ui  # noqa: E402
import girls  # noqa: E402
import album  # noqa: E402

for _module in (props, ui, girls, album):
    _module.register(picture)
