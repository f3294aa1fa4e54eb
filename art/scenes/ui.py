"""Daily bonus, house ads, privacy notice and the salon tools."""
import math

from svglib import *  # noqa: F401,F403
import svglib as L
from icons import *  # noqa: F401,F403


def panel(c, x, y, w, h, colors=("#ffd6ec", "#e3d0ff"), r=44):
    return (rect(x, y + 10, w, h, r, OUT, None, 'opacity="0.3"') +
            rect(x, y, w, h, r, c.lg(list(colors)), OUT, 7) +
            rect(x + 26, y + 14, w - 52, 22, 11, "#ffffff", None, 'opacity="0.55"'))


def register(picture):
    # ------------------------------------------------------------ DailyBonus/
    @picture("DailyBonus/lock.png", 60, 72)
    def lock():
        c = Canvas(60, 72)
        c.add(icon_lock(30, 34, 50))
        c.add(shine(20, 40, 5, 9, 0.6))
        return c.svg()

    @picture("DailyBonus/play-daily-to-unlock.png", 500, 190)
    def play_daily():
        c = Canvas(500, 190)
        c.add(panel(c, 10, 10, 480, 164, ("#fff6fb", "#ffd6ec"), 50))
        c.add(icon_lock(88, 88, 70))
        c.add(text(290, 84, "Play every day", 36, c.lg(["#ff9fd2", "#ec4f9f"]), OUT, 5),
              text(290, 134, "to unlock me!", 36, c.lg(["#c9a7ff", "#8a5ee0"]), OUT, 5))
        c.add(sparkle(470, 30, 16, L.YELLOW[1], OUT, 3), sparkle(150, 150, 12, "#ffffff", OUT, 3))
        return c.svg()

    @picture("DailyBonus/StatusBoard/background.png", 700, 520)
    def board():
        # Day boxes scroll across 15.5 %-84.5 % of the width, 12 %-72 % of the height (from the bottom).
        c = Canvas(700, 520)
        c.add(panel(c, 10, 10, 680, 500))
        c.add(rect(95, 138, 510, 330, 30, "#fffafd", OUT, 4))
        c.add(path("M160 30 L540 30 L525 112 L175 112 Z", c.lg(list(L.HOTPINK)), OUT, 6),
              path("M160 30 L120 52 L150 80 L175 112 Z", L.HOTPINK[1], OUT, 5),
              path("M540 30 L560 44 L545 78 L525 112 Z", L.HOTPINK[1], OUT, 5),
              text(350, 86, "Daily Bonus", 46, "#ffffff", OUT, 6))
        c.add(icon_gift(60, 470, 52), star(650, 470, 22, L.YELLOW[1], OUT, 4), sparkle(40, 300, 14, "#ffffff", OUT, 3),
              sparkle(662, 300, 14, "#ffffff", OUT, 3))
        return c.svg()

    @picture("DailyBonus/StatusBoard/cross.png", 80, 80)
    def board_cross():
        c = Canvas(80, 80)
        c.add(round_button(c, 40, 38, 32, L.CORAL, icon_cross(40, 38, 32)))
        return c.svg()

    @picture("DailyBonus/StatusBoard/box.png", 86, 160)
    def box():
        # Top band is dark so the yellow day label reads; the item picture sits in the light part.
        c = Canvas(86, 160)
        c.add(rect(5, 5, 76, 150, 18, "#ffffff", OUT, 4),
              path("M5 50 L5 23 Q5 5 23 5 L63 5 Q81 5 81 23 L81 50 Z", c.lg(["#a983f0", "#7b52c9"]), OUT, 4),
              rect(12, 58, 62, 90, 12, c.lg(["#fff6fb", "#f3e6ff"]), None))
        return c.svg()

    @picture("DailyBonus/StatusBoard/tick.png", 64, 64)
    def tick():
        c = Canvas(64, 64)
        c.add(circle(32, 32, 26, "#ffffff", OUT, 4, 'opacity="0.85"'), icon_tick(33, 33, 44))
        return c.svg()

    @picture("DailyBonus/Popup/background.png", 620, 760)
    def popup():
        # The light-yellow message sits on the dark band around 48 % of the height (from the bottom).
        c = Canvas(620, 760)
        c.add(panel(c, 10, 10, 600, 740))
        c.add(rect(30, 318, 560, 124, 30, c.lg(["#8a5ee0", "#6a3fb8"]), OUT, 5))
        c.add(path("M110 40 L510 40 L490 126 L130 126 Z", c.lg(list(L.HOTPINK)), OUT, 6),
              text(310, 102, "Daily Bonus!", 48, "#ffffff", OUT, 6))
        c.add(icon_gift(310, 220, 120))
        for x, y, s in ((120, 200, 20), (500, 200, 20), (90, 640, 16), (530, 650, 16), (310, 690, 14)):
            c.add(sparkle(x, y, s, L.YELLOW[1], OUT, 3))
        c.add(star(160, 650, 26, L.YELLOW[1], OUT, 4), star(460, 640, 22, "#ff9fd2", OUT, 4))
        return c.svg()

    @picture("DailyBonus/Popup/okay.png", 200, 84)
    def okay():
        c = Canvas(200, 84)
        c.add(pill_button(c, 8, 6, 184, 68, L.MINT, "Okay", 32))
        return c.svg()

    # ------------------------------------------------------------ BriskHouseAds/
    # The interstitial and its children are shown squeezed to 80 % height: they are drawn stretched.
    @picture("BriskHouseAds/Brisk_House_Banner_Portrait.png", 768, 110)
    def banner():
        c = Canvas(768, 110)
        c.add(rect(3, 3, 762, 104, 20, c.lg(["#ff9fd2", "#c9a7ff"], 0, 0, 1, 0), OUT, 5),
              rect(16, 10, 736, 16, 8, "#ffffff", None, 'opacity="0.45"'))
        c.add(star(60, 56, 34, L.YELLOW[1], OUT, 5), heart(120, 58, 20, "#ffffff", OUT, 4))
        c.add(text(400, 70, "More fun games for you!", 38, "#ffffff", OUT, 5))
        c.add(pill_button(c, 640, 24, 110, 62, L.MINT, "Play", 26))
        return c.svg()

    @picture("BriskHouseAds/Brisk_House_Interstitial_Portrait.png", 640, 1000)
    def interstitial():
        c = Canvas(640, 1000, (640, 800))
        c.add(rect(6, 6, 628, 788, 44, c.lg(["#c9f2ff", "#e3d0ff", "#ffc2e2"]), OUT, 8))
        clip = c.define("c", '<clipPath id="@ID"><rect x="6" y="6" width="628" height="788" rx="44"/></clipPath>')
        rays = []
        for k in range(16):
            a0, a1 = math.radians(k * 22.5), math.radians(k * 22.5 + 11)
            rays.append(path("M320 330 L%s %s L%s %s Z" % (320 + 700 * math.cos(a0), 330 + 700 * math.sin(a0),
                                                           320 + 700 * math.cos(a1), 330 + 700 * math.sin(a1)),
                             "#ffffff", None, 'opacity="0.25"'))
        c.add(group(rays, extra='clip-path="url(#%s)"' % clip))
        c.add(rect(6, 6, 628, 788, 44, "none", OUT, 8))
        c.add(text(320, 110, "More fun", 72, c.lg(["#fff0f8", "#ff7fbf"]), OUT, 8),
              text(320, 190, "games!", 72, c.lg(["#fff3a8", "#ffc93c"]), OUT, 8))
        # A happy star mascot.
        c.add(star(320, 380, 150, c.lg(list(L.YELLOW)), OUT, 7, ri=80),
              circle(290, 370, 11, OUT, None), circle(350, 370, 11, OUT, None),
              circle(294, 366, 4, "#ffffff", None), circle(354, 366, 4, "#ffffff", None),
              path("M295 405 Q320 430 345 405", "none", OUT, 6),
              circle(268, 400, 12, "#ff9fd2", None, 'opacity="0.7"'), circle(372, 400, 12, "#ff9fd2", None,
                                                                             'opacity="0.7"'))
        for x, y, s in ((120, 300, 22), (520, 280, 22), (110, 480, 16), (530, 500, 16)):
            c.add(sparkle(x, y, s, "#ffffff", OUT, 3))
        c.add(heart(140, 390, 26, "#ff7fbf", OUT, 4), heart(500, 400, 22, "#c9a7ff", OUT, 4))
        c.add(text(320, 690, "Tap to see them all", 34, "#ffffff", OUT, 5))
        return c.svg(stretch=True)

    @picture("BriskHouseAds/Brisk_House_interstitial_close.png", 80, 100)
    def ad_close():
        c = Canvas(80, 100, (80, 80))
        c.add(round_button(c, 40, 38, 32, L.CORAL, icon_cross(40, 38, 32)))
        return c.svg(stretch=True)

    @picture("BriskHouseAds/Googleplay.png", 220, 84)
    def store_badge():
        c = Canvas(220, 84, (220, 67))
        c.add(rect(3, 3, 214, 61, 14, "#2b2233", OUT, 4),
              path("M22 14 L56 33.5 L22 53 Z", "#ffffff", None),
              path("M22 14 L56 33.5 L22 53 Z", c.lg(["#8fe3c8", "#6cc3f5", "#ff7fbf"]), None, 'opacity="0.85"'),
              text(70, 28, "GET IT ON", 13, "#ffffff", None, anchor="start", font="Quicksand"),
              text(70, 52, "Google Play", 22, "#ffffff", None, anchor="start", font="Quicksand"))
        return c.svg(stretch=True)

    # ------------------------------------------------------------ BriskParentalControls/
    # The notice lays its text area, okay button and link out by fixed fractions of these
    # pictures (text area at 0.1 x 1.9 of the okay picture, 0.94 x 0.4 of the panel, the text
    # wrapped at 0.9 of its width; the link label at 0.6 x 0.8 of its own size, in the panel's
    # lower-left corner), so the panel is drawn around where they land: the white box holds the
    # text area with a margin on every side, the header ends just above the box, and the thin
    # rim leaves the link label on the panel.
    PPX_W, PPX_H, PPX_HEADER_H, PPX_OK = 700, 640, 180, (220, 90)

    @picture("BriskParentalControls/ppx_background.png", PPX_W, PPX_H)
    def ppx_background():
        margin = 14
        area_x, area_y = 0.1 * PPX_OK[0], 1.9 * PPX_OK[1]
        area_top = area_y + 0.4 * PPX_H
        box_x = area_x - margin
        # Picture y runs down, the panel's up.
        box_y = PPX_H - (area_top + margin)
        c = Canvas(PPX_W, PPX_H)
        c.add(rect(2, 2, PPX_W - 4, PPX_H - 4, 14, c.lg(["#ffe3f1", "#e9dcff"]), OUT, 4),
              rect(box_x, box_y, PPX_W - 2 * box_x, area_top - area_y + 2 * margin, 10, "#ffffff", OUT, 3))
        return c.svg()

    @picture("BriskParentalControls/ppx_header.png", PPX_W, PPX_HEADER_H)
    def ppx_header():
        # The game icon goes on the left, centred at 0.9 of its own width.
        w, h = PPX_W, PPX_HEADER_H
        c = Canvas(w, h)
        c.add(path("M3 %s L3 40 Q3 3 40 3 L%s 3 Q%s 3 %s 40 L%s %s Z" % (h - 3, w - 40, w - 3, w - 3, w - 3, h - 3),
                   c.lg(list(L.HOTPINK)), OUT, 6),
              rect(30, 16, w - 60, 18, 9, "#ffffff", None, 'opacity="0.45"'))
        c.add(text(420, 88, "Hello, grown-ups!", 40, "#ffffff", OUT, 5),
              text(420, 136, "Privacy & ads", 28, "#fff3a8", OUT, 4))
        return c.svg()

    @picture("BriskParentalControls/ppx_accept.png", 220, 90)
    def ppx_accept():
        c = Canvas(220, 90)
        c.add(pill_button(c, 8, 6, 204, 74, L.MINT, "OK", 36))
        return c.svg()

    # The parental gate: the game writes the words at 58.5 % of the height (from the bottom) and
    # puts two rows of five keys at 36 % and 16 %, the columns at 12 %, 31 % ... 88 % of the width.
    @picture("BriskParentalControls/gate_panel.png", 620, 600)
    def gate_panel():
        c = Canvas(620, 600)
        c.add(panel(c, 8, 8, 604, 576, ("#fff6fb", "#e9dcff")))
        c.add(path("M8 130 L8 52 Q8 8 52 8 L568 8 Q612 8 612 52 L612 130 Z", c.lg(list(L.LILAC)), OUT, 7),
              rect(34, 18, 552, 18, 9, "#ffffff", None, 'opacity="0.45"'))
        c.add(icon_shield(70, 72, 70))
        c.add(text(330, 86, "Grown-ups only", 44, "#ffffff", OUT, 6))
        c.add(text(310, 186, "Tap these numbers:", 30, c.lg(["#ff9fd2", "#ec4f9f"]), OUT, 4))
        c.add(rect(70, 210, 480, 70, 35, "#ffffff", OUT, 4))
        c.add(rect(16, 314, 588, 256, 30, "#ffffff", OUT, 3, 'opacity="0.7"'))
        c.add(sparkle(575, 170, 14, L.YELLOW[1], OUT, 3), sparkle(45, 180, 11, "#ffffff", OUT, 3))
        return c.svg()

    @picture("BriskParentalControls/gate_key.png", 100, 100)
    def gate_key():
        # Blank: the game writes the digit over it.
        c = Canvas(100, 100)
        c.add(round_button(c, 50, 47, 42, L.WHITE))
        return c.svg()

    # ------------------------------------------------------------ Tools/
    @picture("Tools/dryer/dryer.png", 220, 200)
    def dryer():
        c = Canvas(220, 200)
        body = c.lg(list(L.HOTPINK))
        c.add(rect(96, 100, 48, 92, 20, c.lg(list(L.LILAC), 0, 0, 1, 0), OUT, 6),
              rect(100, 150, 40, 10, 5, "#ffffff", None, 'opacity="0.5"'),
              path("M20 50 L60 50 L60 40 Q60 10 100 10 L150 10 Q200 10 200 64 Q200 118 150 118 L100 118"
                   " Q60 118 60 88 L60 78 L20 78 Q8 78 8 64 Q8 50 20 50 Z", body, OUT, 6),
              circle(150, 64, 32, c.lg(list(L.YELLOW)), OUT, 5),
              circle(150, 64, 14, "#ffffff", OUT, 4),
              shine(110, 26, 34, 8, 0.6))
        for k in range(3):
            c.add(path("M%s %s Q%s %s %s %s" % (4, 38 + k * 26, -6, 44 + k * 26, 4, 50 + k * 26), "none", "#ffffff", 3))
        return c.svg()

    @picture("Tools/dryer/air.png", 120, 100)
    def dryer_air():
        # Blown air, drawn at the dryer's nozzle (its right edge's middle) while it works.
        c = Canvas(120, 100)
        for k, (y, w) in enumerate(((22, 6), (50, 7), (78, 6))):
            d = "M116 %s Q92 %s 70 %s Q46 %s 24 %s Q12 %s 4 %s" % (y, y - 10, y, y + 10, y, y - 6, y)
            c.add(path(d, "none", "#bfe6ff", w + 4, 'opacity="0.7"'),
                  path(d, "none", "#ffffff", w, 'opacity="0.9"'))
        return c.svg()

    @picture("Tools/brush/comb.png", 340, 150)
    def comb():
        c = Canvas(340, 150)
        teeth = []
        for i in range(15):
            x = 40 + i * 17
            teeth.append(rect(x, 60, 10, 80 - (i % 2) * 8, 5, L.SKY[1], OUT, 4))
        c.add(group(teeth),
              path("M20 70 L20 36 Q20 12 48 12 L300 12 Q326 12 326 40 Q326 70 300 70 Z", c.lg(list(L.SKY)), OUT, 6),
              rect(40, 22, 200, 12, 6, "#ffffff", None, 'opacity="0.6"'),
              heart(290, 40, 14, "#ff7fbf", OUT, 3))
        return c.svg()

    def scissors(closed):
        c = Canvas(180, 180)
        a = 6 if closed else 20
        blade = c.lg(["#ffffff", "#d8d2e6"], 0, 0, 1, 0)
        for sign in (-1, 1):
            c.add(group([path("M-12 0 Q-16 -60 0 -92 Q12 -60 12 0 Z", blade, OUT, 5),
                         path("M0 0 L-16 46", "none", OUT, 16), path("M0 0 L-16 46", "none", L.HOTPINK[1], 7),
                         ellipse(-22, 64, 26, 22, c.lg(list(L.HOTPINK)), OUT, 6),
                         ellipse(-22, 64, 12, 10, "#ffffff", OUT, 4)],
                        "translate(90 96) scale(%s 1) rotate(%s)" % (sign, a)))
        c.add(circle(90, 96, 9, L.YELLOW[1], OUT, 4))
        if closed:
            c.add(sparkle(146, 34, 16, L.YELLOW[1], OUT, 3), sparkle(34, 40, 11, "#ffffff", OUT, 3))
        return c.svg()

    picture("Tools/scissors/scissors.png", 180, 180)(lambda: scissors(False))
    picture("Tools/scissor/scissors.png", 180, 180)(lambda: scissors(True))

    @picture("Tools/razor/razor.png", 130, 190)
    def razor():
        c = Canvas(130, 190)
        c.add(rect(26, 8, 78, 34, 10, "#e9e2f5", OUT, 5))
        for i in range(7):
            c.add(line(34 + i * 10.5, 10, 34 + i * 10.5, 24, OUT, 3))
        c.add(path("M24 40 L106 40 L100 164 Q98 184 76 184 L54 184 Q32 184 30 164 Z", c.lg(list(L.MINT), 0, 0, 1, 0),
                   OUT, 6),
              rect(52, 70, 26, 46, 13, "#ffffff", OUT, 4), circle(65, 84, 7, "#ff7fbf", OUT, 3),
              shine(42, 110, 6, 34, 0.5))
        return c.svg()

    @picture("Tools/magic_oil/magic_oil.png", 130, 180)
    def magic_oil():
        c = Canvas(130, 180)
        c.add(rect(52, 4, 26, 40, 13, c.lg(list(L.HOTPINK)), OUT, 5),
              rect(44, 38, 42, 18, 6, L.YELLOW[1], OUT, 5),
              path("M50 56 L80 56 L80 72 Q112 86 112 128 Q112 172 65 172 Q18 172 18 128 Q18 86 50 72 Z",
                   c.lg(["#e3d0ff", "#a983f0"]), OUT, 6),
              path("M26 124 Q65 110 104 124 Q104 164 65 164 Q26 164 26 124 Z", c.lg(["#ffd6ec", "#ff7fbf"]), None,
                   'opacity="0.8"'),
              star(65, 130, 18, L.YELLOW[1], OUT, 4), shine(40, 100, 7, 16, 0.6, 20),
              sparkle(110, 40, 14, L.YELLOW[1], OUT, 3), sparkle(22, 50, 10, "#ffffff", OUT, 3))
        return c.svg()

    @picture("Tools/straightner/straightner.png", 120, 210)
    def straightener():
        c = Canvas(120, 210)
        for sign in (-1, 1):
            c.add(group([rect(-14, -176, 28, 110, 12, "#e9e2f5", OUT, 5),
                         rect(-16, -70, 32, 92, 14, c.lg(list(L.LILAC)), OUT, 6)],
                        "translate(%s 186) rotate(%s)" % (60 + sign * 4, sign * 9)))
        c.add(circle(60, 190, 14, L.HOTPINK[1], OUT, 5),
              path("M60 204 Q70 210 80 206", "none", OUT, 5))
        return c.svg()

    @picture("Tools/curler/curler.png", 120, 210)
    def curler():
        c = Canvas(120, 210)
        c.add(rect(40, 10, 30, 120, 15, c.lg(["#ffffff", "#d8d2e6"], 0, 0, 1, 0), OUT, 5),
              path("M72 20 L86 24 L86 110 L72 114", "none", OUT, 5),
              rect(36, 122, 38, 78, 16, c.lg(list(L.HOTPINK), 0, 0, 1, 0), OUT, 6),
              circle(55, 150, 6, L.YELLOW[1], OUT, 3))
        for y in (40, 70, 100):
            c.add(path("M40 %s Q55 %s 70 %s" % (y, y + 12, y), "none", "#ff9fd2", 4))
        return c.svg()
