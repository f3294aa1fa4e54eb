"""Title words, title buttons, washing props, salon props, finale frame."""
import math
import random

from svglib import *  # noqa: F401,F403
import svglib as L
from icons import *  # noqa: F401,F403


def register(picture):
    # ------------------------------------------------------------ 1_MainMenuScene/
    @picture("1_MainMenuScene/title.png", 420, 260)
    def title():
        # Words sit low and the top-right corner stays open: the privacy and feedback
        # buttons of the title scene sit over the picture's upper right and left edges.
        c = Canvas(420, 260)
        c.add(path("M24 170 Q210 130 396 170 L408 240 Q210 205 12 240 Z", c.lg(list(L.LILAC)), OUT, 6),
              path("M12 240 L0 258 L44 250 Z", L.LILAC[1], OUT, 4),
              path("M408 240 L420 258 L376 250 Z", L.LILAC[1], OUT, 4))
        c.add(text(204, 196, "Tressly", 96, c.lg(["#fff0f8", "#ff9fd2", "#ec4f9f"]), OUT, 9))
        c.add(text(210, 242, "hair salon", 28, "#ffffff", OUT, 5))
        # Comb badge and twinkles above the words.
        c.add(circle(150, 58, 42, c.lg(list(L.YELLOW)), OUT, 5))
        c.add(group([rect(-30, -8, 60, 16, 6, "#ff7fbf", OUT, 4)] +
                    [rect(-26 + i * 8.5, 6, 5, 16, 2, "#ff7fbf", OUT, 3) for i in range(7)],
                    "translate(150 50) rotate(-20)"))
        c.add(sparkle(210, 36, 16, "#ffffff", OUT, 3), sparkle(90, 96, 12, "#ffffff", OUT, 3),
              heart(256, 70, 15, "#ff7fbf", OUT, 4))
        return c.svg()

    @picture("1_MainMenuScene/buttonPlay.png", 230, 230)
    def play():
        c = Canvas(230, 230)
        c.add(star(115, 117, 112, c.lg(list(L.YELLOW)), OUT, 6, ri=92, n=12))
        c.add(round_button(c, 115, 113, 84, L.HOTPINK,
                           path(rounded_triangle(122, 113, 56), "#ffffff", OUT, 6)))
        return c.svg()

    def wide_button(label, colors, icon):
        c = Canvas(260, 120)
        c.add(pill_button(c, 8, 10, 244, 96, colors, label, 30, icon(50, 57, 50), text_dx=28))
        return c.svg()

    picture("1_MainMenuScene/buttonMorefun.png", 260, 120)(
        lambda: wide_button("More Fun", L.SKY, lambda x, y, s: star(x, y, s * 0.6, L.YELLOW[1], OUT, 5)))
    picture("1_MainMenuScene/buttonDailyBonus.png", 260, 120)(
        lambda: wide_button("Daily Bonus", L.MINT, lambda x, y, s: icon_gift(x, y + 4, s * 0.82)))

    def small_labelled(label, colors, icon, size=130):
        c = Canvas(size, size)
        r = size / 2 - 8
        c.add(round_button(c, size / 2, size / 2 - 6, r, colors, icon(size / 2, size / 2 - 14, r * 0.72)))
        c.add(rect(8, size - 44, size - 16, 34, 17, "#ffffff", OUT, 4),
              text(size / 2, size - 19, label, 19, "#ec4f9f", None))
        return c.svg()

    picture("1_MainMenuScene/buttonFeedback.png", 130, 130)(
        lambda: small_labelled("Rate us", L.YELLOW, lambda x, y, s: star(x, y, s * 0.78, "#ffffff", OUT, 5)))
    picture("1_MainMenuScene/buttonPrivicyPolicy.png", 120, 120)(
        lambda: small_labelled("Privacy", L.LILAC, icon_shield, 120))

    # ------------------------------------------------------------ CharacterSelection/select.png
    @picture("CharacterSelection/select.png", 340, 170)
    def select():
        c = Canvas(340, 170)
        c.add(rect(14, 20, 312, 136, 40, OUT, None, 'opacity="0.3"'),
              rect(14, 12, 312, 136, 40, c.lg(["#fff6fb", "#ffd6ec"]), OUT, 6),
              rect(28, 24, 284, 24, 12, "#ffffff", None, 'opacity="0.7"'))
        c.add(text(170, 72, "Choose", 46, c.lg(["#ff9fd2", "#ec4f9f"]), OUT, 6),
              text(170, 128, "your girl!", 46, c.lg(["#c9a7ff", "#8a5ee0"]), OUT, 6))
        c.add(heart(26, 24, 18, "#ff7fbf", OUT, 4), sparkle(318, 146, 16, L.YELLOW[1], OUT, 3))
        return c.svg()

    # ------------------------------------------------------------ 3_ShampooScene/
    @picture("3_ShampooScene/shelf.png", 768, 210)
    def shelf():
        c = Canvas(768, 210)
        c.add(rect(-10, 10, 788, 200, 24, c.lg(["#ffffff", "#f4ecff", "#e3d0ff"]), OUT, 6),
              rect(-10, 10, 788, 20, 10, "#ffffff", OUT, 5),
              rect(-10, 168, 788, 42, 0, c.lg(list(L.LILAC)), OUT, 6))
        for x in range(40, 768, 110):
            c.add(circle(x, 189, 7, "#fff3a8", OUT, 3))
        c.add(path("M0 60 Q384 40 768 60", "none", "#ffffff", 8, 'opacity="0.7"'))
        return c.svg()

    @picture("3_ShampooScene/shelf-bottom.png", 384, 192)
    def shelf_bottom():
        # The counter's cabinet below its trim, down to a tall phone's bottom edge: 768 x 384 of
        # the layout, drawn at half, for its plain panels.
        c = Canvas(384, 192, (768, 384))
        c.add(rect(-10, -10, 788, 404, 0, c.lg(["#f4ecff", "#e3d0ff"]), OUT, 6),
              line(-10, 0, 778, 0, OUT, 6))
        for x in range(24, 768 - 160, 184):
            c.add(rect(x, 36, 160, 300, 22, c.lg(["#ffffff", "#f4ecff"]), OUT, 5),
                  circle(x + 80, 70, 10, L.YELLOW[1], OUT, 3))
        c.add(rect(-10, 360, 788, 40, 0, c.lg(list(L.LILAC)), OUT, 5))
        return c.svg()

    @picture("3_ShampooScene/shower.png", 380, 640)
    def shower():
        # A hand shower. The game puts its middle at (0.8 w, 0.8 h) and lets the water out at
        # (0.715 w, 0.9 h from the bottom), so the head is drawn there, high above the girl;
        # the lower part of the picture stays empty so it never hides her face.
        c = Canvas(380, 640)
        hose = "M70 40 C40 60 20 40 26 20 C32 0 60 6 56 26 C52 46 20 52 8 40"
        c.add(path(hose, "none", OUT, 24), path(hose, "none", "#e9e2f5", 14))
        c.add(group([rect(-24, -92, 48, 150, 24, c.lg(list(L.LILAC), 0, 0, 1, 0), OUT, 6),
                     rect(-12, -80, 10, 110, 5, "#ffffff", None, 'opacity="0.5"')],
                    "translate(150 52) rotate(-72)"))
        c.add(ellipse(272, 64, 94, 34, c.lg(["#ffffff", "#d4f0ff", "#9fd6f5"]), OUT, 6),
              path("M180 64 Q272 -20 364 64", c.lg(["#e3d0ff", "#a983f0"]), OUT, 6))
        for i in range(-4, 5):
            c.add(circle(272 + i * 18, 70, 5, "#6cc3f5", OUT, 2))
        c.add(shine(240, 34, 22, 7, 0.7, -12))
        return c.svg()

    @picture("3_ShampooScene/towel.png", 190, 140)
    def towel():
        c = Canvas(190, 140)
        c.add(rect(10, 70, 170, 60, 22, c.lg(["#ffc2e2", "#ff9fd2"]), OUT, 5),
              rect(16, 16, 158, 66, 24, c.lg(["#fff3a8", "#ffd84a"]), OUT, 5),
              rect(16, 54, 158, 10, 0, "#ff9fd2", None), rect(16, 68, 158, 5, 0, "#ff9fd2", None),
              rect(16, 16, 158, 66, 24, "none", OUT, 5),
              path("M30 110 L160 110", "none", "#ffffff", 5, 'opacity="0.6"'),
              shine(60, 30, 34, 7, 0.6))
        return c.svg()

    def bottle(colors, cap, label, word, glyph):
        c = Canvas(110, 190)
        c.add(rect(38, 6, 34, 28, 8, cap, OUT, 5), rect(30, 28, 50, 22, 8, cap, OUT, 5),
              path("M22 62 Q22 46 40 46 L70 46 Q88 46 88 62 L96 170 Q96 184 82 184 L28 184 Q14 184 14 170 Z",
                   c.lg(list(colors), 0, 0, 1, 0), OUT, 6),
              rect(18, 84, 74, 74, 14, "#ffffff", OUT, 4),
              glyph(55, 108),
              text(55, 146, word, 12, label, None),
              shine(30, 110, 6, 30, 0.5))
        return c.svg()

    picture("3_ShampooScene/shampoo.png", 110, 190)(
        lambda: bottle(L.HOTPINK, L.LILAC[1], "#ec4f9f", "Shampoo", lambda x, y: heart(x, y, 14, "#ff7fbf", OUT, 3)))
    picture("3_ShampooScene/conditioner.png", 110, 190)(
        lambda: bottle(L.MINT, L.YELLOW[1], "#2fa980", "Softener", lambda x, y: star(x, y, 16, "#8fe3c8", OUT, 3)))

    def blob(w, h, colors, bubbles):
        c = Canvas(w, h)
        cx, cy = w / 2, h / 2
        d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
             % (cx - w * 0.44, cy + h * 0.12,
                cx - w * 0.5, cy - h * 0.3, cx - w * 0.2, cy - h * 0.46, cx, cy - h * 0.32,
                cx + w * 0.2, cy - h * 0.5, cx + w * 0.52, cy - h * 0.3, cx + w * 0.44, cy + h * 0.08,
                cx + w * 0.4, cy + h * 0.42, cx + w * 0.1, cy + h * 0.46, cx - w * 0.06, cy + h * 0.4,
                cx - w * 0.25, cy + h * 0.48, cx - w * 0.46, cy + h * 0.42, cx - w * 0.44, cy + h * 0.12))
        c.add(path(d, c.lg(list(colors)), OUT, 5), shine(cx - w * 0.16, cy - h * 0.18, w * 0.14, h * 0.08, 0.7, -20))
        for bx, by, br in bubbles:
            c.add(circle(w * bx, h * by, br, "#ffffff", OUT, 3), circle(w * bx - br * 0.3, h * by - br * 0.3,
                                                                         br * 0.3, "#ffffff", None))
        return c.svg()

    picture("3_ShampooScene/shampoo_particle.png", 130, 100)(
        lambda: blob(130, 100, ("#ffc2e2", "#ff7fbf"), [(0.72, 0.3, 8), (0.6, 0.62, 5)]))
    picture("3_ShampooScene/conditioner_particle.png", 220, 160)(
        lambda: blob(220, 160, ("#e9fff6", "#8fe3c8"), [(0.7, 0.3, 12), (0.58, 0.62, 8), (0.3, 0.6, 6)]))

    @picture("3_ShampooScene/foam.png", 96, 84)
    def foam():
        # A dab of lather: a soft white heap with a few clear bubbles on it. Dabs land turned
        # and sized at random along the rubbing finger and heap up into suds.
        c = Canvas(96, 84)
        soft = c.define("soft", '<filter id="@ID" x="-0.2" y="-0.2" width="1.4" height="1.4">'
                                '<feGaussianBlur stdDeviation="2.2"/></filter>')
        suds = [(34, 48, 20), (56, 40, 22), (64, 58, 15), (42, 62, 14), (24, 36, 11), (74, 30, 9)]
        c.add(group([circle(x, y, r, "#ffffff", None) for x, y, r in suds], extra='filter="url(#%s)"' % soft))
        c.add(group([circle(x + 2, y + 3, r * 0.7, "#e4f1fb", None, 'opacity="0.5"') for x, y, r in suds[:3]],
                    extra='filter="url(#%s)"' % soft))
        bubble = c.rg([("#ffffff", 0), ("#ffffff", 0.7), ("#cfe8f7", 1)], 0.5, 0.5, 0.5)
        for x, y, r in ((30, 30, 9), (60, 26, 7), (70, 50, 8), (44, 50, 6), (20, 52, 5), (54, 64, 5)):
            c.add(circle(x, y, r, bubble, "#9fc9e6", 1.6, 'fill-opacity="0.55"'),
                  circle(x - r * 0.35, y - r * 0.35, r * 0.28, "#ffffff", None))
        return c.svg()

    @picture("3_ShampooScene/water_drops.png", 420, 440)
    def water_drops():
        c = Canvas(420, 440)
        rng = random.Random(7)
        drop = c.lg(["#e9f8ff", "#8fd0f5"])
        placed = 0
        while placed < 46:
            x, y = rng.uniform(20, 400), rng.uniform(20, 420)
            if ((x - 210) / 200) ** 2 + ((y - 220) / 210) ** 2 > 1:
                continue
            if 140 < x < 280 and 170 < y < 330:  # keep the face mostly dry
                continue
            s = rng.uniform(7, 14)
            c.add(path("M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z"
                       % (x, y - s * 1.6, x + s * 0.2, y - s * 0.8, x + s, y, s, s, x - s, y,
                          x - s * 0.2, y - s * 0.8, x, y - s * 1.6),
                       drop, "#3f8fc0", 2.5, 'opacity="0.85"'),
                  circle(x - s * 0.35, y - s * 0.1, s * 0.25, "#ffffff", None))
            placed += 1
        return c.svg()

    @picture("3_ShampooScene/progression_bar_base.png", 100, 500)
    def bar_base():
        c = Canvas(100, 500)
        c.add(rect(8, 6, 84, 488, 42, c.lg(list(L.LILAC), 0, 0, 1, 0), OUT, 6),
              rect(20, 18, 60, 464, 30, "#5a3a6e", None, 'opacity="0.35"'),
              rect(20, 18, 60, 464, 30, "#f6f0ff", OUT, 3, 'opacity="0.6"'))
        for y in range(80, 480, 80):
            c.add(line(24, y, 34, y, "#ffffff", 3))
        return c.svg()

    @picture("3_ShampooScene/progression_bar_top.png", 60, 470)
    def bar_top():
        # Sits on the base from 1 % of its height; the bottom margin keeps it inside the frame.
        c = Canvas(60, 470)
        c.add(rect(2, 4, 56, 451, 28, c.lg(["#ff9fd2", "#c9a7ff", "#8fe3c8"]), OUT, 3),
              rect(12, 20, 12, 420, 6, "#ffffff", None, 'opacity="0.55"'))
        for y in range(60, 440, 70):
            c.add(circle(40, y, 6, "#ffffff", None, 'opacity="0.7"'))
        return c.svg()

    # ------------------------------------------------------------ 4_HairStyle/
    @picture("4_HairStyle/chair.png", 620, 430)
    def chair():
        c = Canvas(620, 430)
        seat = c.lg(["#ff9fd2", "#ec4f9f"])
        c.add(rect(110, 10, 400, 380, 150, seat, OUT, 7),
              rect(150, 40, 320, 320, 120, "none", "#ffffff", 5, 'opacity="0.4"'),
              shine(200, 70, 50, 16, 0.5, -20))
        for k in range(3):
            c.add(circle(230 + k * 80, 180, 9, "#ffb3d9", OUT, 3))
        for side in (-1, 1):
            x = 310 + side * 230
            c.add(rect(x - 60, 210, 120, 70, 35, c.lg(list(L.LILAC)), OUT, 6),
                  rect(x - 20, 270, 40, 160, 14, c.lg(["#f4ecff", "#c9b8e8"], 0, 0, 1, 0), OUT, 5))
        return c.svg()

    @picture("4_HairStyle/grid.png", 660, 780)
    def grid():
        # Sized for the picker's two columns of glasses-sized cells, which start 40 px in.
        c = Canvas(660, 780)
        c.add(rect(14, 22, 632, 748, 50, OUT, None, 'opacity="0.3"'),
              rect(14, 12, 632, 748, 50, c.lg(["#ffd6ec", "#e3d0ff"]), OUT, 7),
              rect(34, 96, 592, 640, 34, "#fffafd", OUT, 4),
              rect(40, 26, 480, 26, 13, "#ffffff", None, 'opacity="0.6"'))
        dots = []
        for y in range(130, 730, 60):
            for x in range(70, 620, 60):
                dots.append(circle(x, y, 4, "#f3e6ff", None))
        c.add(group(dots))
        c.add(heart(64, 58, 16, "#ff7fbf", OUT, 4), sparkle(112, 54, 14, L.YELLOW[1], OUT, 3),
              heart(160, 58, 12, "#c9a7ff", OUT, 4))
        return c.svg()

    @picture("4_HairStyle/x.png", 90, 90)
    def close():
        c = Canvas(90, 90)
        c.add(round_button(c, 45, 43, 37, L.CORAL, icon_cross(45, 43, 38)))
        return c.svg()

    @picture("4_HairStyle/pointing_hand.png", 110, 150)
    def pointing_hand():
        # Index finger up; the salon turns it a quarter to the left so it points at the hair.
        c = Canvas(110, 150)
        skin = c.lg(["#ffe3cf", "#ffc39e"])
        c.add(rect(20, 62, 82, 76, 30, skin, OUT, 5),
              rect(26, 6, 30, 96, 15, skin, OUT, 5),
              path("M58 84 Q78 74 98 84 M58 104 Q78 94 100 104 M58 122 Q78 114 96 122", "none", OUT, 4),
              path("M14 106 Q16 90 34 94 L66 110 Q78 118 68 128 Q60 134 46 128 L22 120 Q12 116 14 106 Z",
                   skin, OUT, 5),
              path("M34 16 Q41 10 48 16", "none", "#ffffff", 4, 'opacity="0.7"'),
              rect(30, 134, 62, 14, 7, "#ff7fbf", OUT, 4))
        return c.svg()

    def category(label, colors, icon):
        c = Canvas(130, 130)
        c.add(round_button(c, 65, 60, 54, colors, icon(65, 52)))
        c.add(rect(6, 90, 118, 34, 17, "#ffffff", OUT, 4), text(65, 114, label, 19, "#8a5ee0", None))
        return c.svg()

    def glasses_icon(x, y):
        return (circle(x - 20, y, 16, "#d4f0ff", OUT, 5) + circle(x + 20, y, 16, "#d4f0ff", OUT, 5) +
                path("M%s %s Q%s %s %s %s" % (x - 5, y - 3, x, y - 9, x + 5, y - 3), "none", OUT, 5) +
                line(x - 36, y - 4, x - 44, y - 12, OUT, 5) + line(x + 36, y - 4, x + 44, y - 12, OUT, 5))

    def flower_icon(x, y):
        out = ""
        for k in range(5):
            a = math.radians(k * 72 - 90)
            out += circle(x + 16 * math.cos(a), y + 16 * math.sin(a), 12, "#ffffff", OUT, 4)
        return out + circle(x, y, 10, L.YELLOW[1], OUT, 4)

    def hat_icon(x, y):
        return (path("M%s %s Q%s %s %s %s Z" % (x - 28, y + 8, x, y - 44, x + 28, y + 8), "#ffffff", OUT, 5) +
                path("M%s %s Q%s %s %s %s" % (x - 28, y + 8, x + 16, y + 4, x + 44, y + 16), "none", OUT, 7) +
                path("M%s %s Q%s %s %s %s" % (x - 28, y + 8, x + 16, y + 4, x + 44, y + 16), "none", "#ffffff", 3) +
                circle(x, y - 28, 6, "#ffffff", OUT, 4))

    def pin_icon(x, y):
        return (group([rect(-34, -7, 68, 14, 7, "#ffffff", OUT, 5)], "translate(%s %s) rotate(-30)" % (x, y + 4)) +
                heart(x + 14, y - 8, 13, "#ffffff", OUT, 4))

    # The picker's title bar shows its kind without a word: the category's icon on its colour.
    def kind(colors, icon):
        c = Canvas(96, 96)
        c.add(round_button(c, 48, 46, 40, colors, icon(48, 44)))
        return c.svg()

    picture("4_HairStyle/kindGlasses.png", 96, 96)(lambda: kind(L.SKY, glasses_icon))
    picture("4_HairStyle/kindFlowers.png", 96, 96)(lambda: kind(L.HOTPINK, flower_icon))
    picture("4_HairStyle/kindHats.png", 96, 96)(lambda: kind(L.YELLOW, hat_icon))
    picture("4_HairStyle/kindPins.png", 96, 96)(lambda: kind(L.LILAC, pin_icon))

    @picture("4_HairStyle/cell.png", 280, 138)
    def cell():
        # One cell of the picker's grid (286 x 144 less a gap), framed, that its item fills.
        c = Canvas(280, 138)
        c.add(rect(4, 7, 272, 128, 26, OUT, None, 'opacity="0.15"'),
              rect(4, 3, 272, 128, 26, c.lg(["#ffffff", "#f6ecff"]), "#d9c2f5", 4),
              rect(18, 12, 150, 12, 6, "#ffffff", None, 'opacity="0.8"'))
        return c.svg()

    picture("4_HairStyle/buttonGlasses.png", 130, 130)(lambda: category("Glasses", L.SKY, glasses_icon))
    picture("4_HairStyle/buttonFlower.png", 130, 130)(lambda: category("Flowers", L.HOTPINK, flower_icon))
    picture("4_HairStyle/buttonHats.png", 130, 130)(lambda: category("Hats", L.YELLOW, hat_icon))
    picture("4_HairStyle/buttonPins.png", 130, 130)(lambda: category("Pins", L.LILAC, pin_icon))

    # ------------------------------------------------------------ 5_EndScene/frame-bottom.png
    @picture("5_EndScene/frame-bottom.png", 340, 200)
    def frame_stand():
        # The stand the frame rests on, from the frame's foot down to a tall phone's bottom edge:
        # 680 x 400 of the layout, drawn at half. Wide enough to hide where the girl's picture ends.
        c = Canvas(340, 200, (680, 400))
        # It starts a little below the frame's foot, so the frame stands on it, not in it.
        c.add(rect(80, 16, 520, 62, 26, c.lg(["#fff3a8", "#ffc93c", "#f0a830"]), OUT, 7),
              rect(110, 72, 460, 380, 20, c.lg(["#ff9fd2", "#ec4f9f"], 0, 0, 1, 0), OUT, 7),
              rect(140, 98, 400, 340, 14, "none", "#ffffff", 5, 'opacity="0.5"'))
        for k in range(3):
            c.add(star(250 + k * 90, 178 + (k % 2) * 60, 22, "#fff3a8", OUT, 4))
        return c.svg()

    # ------------------------------------------------------------ 5_EndScene/frame.png
    @picture("5_EndScene/frame.png", 680, 880)
    def frame():
        # Open in the middle: the finished girl shows through it.
        c = Canvas(680, 880)
        gold = c.lg(["#fff3a8", "#ffc93c", "#f0a830"], 0, 0, 1, 1)
        ox, oy, ow, oh = 70, 70, 540, 700
        mask = c.define("m", '<mask id="@ID"><rect width="680" height="880" fill="#ffffff"/>'
                             '<rect x="%s" y="%s" width="%s" height="%s" rx="150" fill="#000000"/></mask>'
                        % (ox, oy, ow, oh))
        c.add(rect(10, 10, 660, 820, 190, gold, OUT, 7, 'mask="url(#%s)"' % mask),
              rect(10, 10, 660, 820, 190, "none", OUT, 7),
              rect(ox, oy, ow, oh, 150, "none", OUT, 7),
              rect(ox - 18, oy - 18, ow + 36, oh + 36, 166, "none", "#ff7fbf", 8),
              rect(36, 34, 608, 770, 172, "none", "#ffffff", 4, 'opacity="0.6"'))
        for k in range(16):
            t = k / 16.0 * 2 * math.pi
            x = 340 + 306 * math.cos(t) * 0.98
            y = 420 + 386 * math.sin(t) * 0.98
            x = min(max(x, 40), 640)
            y = min(max(y, 40), 800)
            c.add(heart(x, y, 11, "#ff7fbf", OUT, 3) if k % 2 else sparkle(x, y, 14, "#ffffff", OUT, 3))
        # Name plate on top: the share and replay buttons cover the bottom edge. Plate and stars
        # keep within x 196-484 so that the HUD button, which stands at the window's right edge
        # at the plate's height, stays clear of them down to phone windows of 9:16.
        c.add(rect(196, 6, 288, 70, 35, c.lg(list(L.HOTPINK)), OUT, 6),
              rect(216, 14, 248, 14, 7, "#ffffff", None, 'opacity="0.45"'),
              text(340, 53, "Superstar!", 34, "#ffffff", OUT, 5),
              star(224, 41, 15, L.YELLOW[1], OUT, 3.5), star(456, 41, 15, L.YELLOW[1], OUT, 3.5))
        return c.svg()
