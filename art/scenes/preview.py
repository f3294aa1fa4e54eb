#!/usr/bin/env python3
"""Still pictures of each screen with its pieces placed the way the game places them.

For looking over the art, not used by the game. Positions follow the engine's rules:
origin at the lower-left, y upwards, a node's position is where its anchor point
(the middle unless said otherwise) lands in its parent's space, rotation is
clockwise in degrees. Usage: preview.py [OUT_DIR]  (default: out/scene-previews)
"""
import base64
import html
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
IMAGES = os.path.join(ROOT, "Images")
W, H = 768, 1024


def size_of(name):
    """Pixel size of a picture; pictures that are not drawn yet show as a 100 x 100 grey box."""
    if not os.path.exists(os.path.join(IMAGES, name)):
        return 100, 100
    with open(os.path.join(IMAGES, name), "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


class Node:
    def __init__(self, image=None, pos=(0, 0), scale=1.0, sx=None, sy=None, rot=0, anchor=(0.5, 0.5),
                 size=None, opacity=1.0, label=None, fill=None):
        self.image = image
        self.w, self.h = size_of(image) if image else (size or (0, 0))
        self.pos, self.rot, self.anchor, self.opacity = pos, rot, anchor, opacity
        self.sx = scale if sx is None else sx
        self.sy = scale if sy is None else sy
        self.label = label  # (text, font size, colour, font family)
        self.fill = fill
        self.children = []

    def add(self, *nodes):
        self.children.extend(nodes)
        return self

    def svg(self):
        x, y = self.pos
        t = "translate(%.2f %.2f) rotate(%.2f) scale(%.3f %.3f) translate(%.2f %.2f)" % (
            x, y, -self.rot, self.sx, self.sy, -self.anchor[0] * self.w, -self.anchor[1] * self.h)
        out = ['<g transform="%s" opacity="%s">' % (t, self.opacity)]
        if self.fill:
            out.append('<rect width="%s" height="%s" fill="%s"/>' % (self.w, self.h, self.fill))
        if self.image and not os.path.exists(os.path.join(IMAGES, self.image)):
            out.append('<rect width="%d" height="%d" fill="#888" opacity="0.6"/>' % (self.w, self.h))
        elif self.image:
            with open(os.path.join(IMAGES, self.image), "rb") as f:
                data = base64.b64encode(f.read()).decode()
            out.append('<image width="%d" height="%d" transform="translate(0 %d) scale(1 -1)" '
                       'xlink:href="data:image/png;base64,%s"/>' % (self.w, self.h, self.h, data))
        if self.label:
            words, fs, col, fam = self.label
            lines = words.split("\n")
            for i, ln in enumerate(lines):
                dy = (i - (len(lines) - 1) / 2.0) * fs * 1.2
                out.append('<text transform="translate(%s %s) scale(1 -1)" font-family="%s" font-weight="bold" '
                           'font-size="%s" fill="%s" text-anchor="middle" dominant-baseline="middle">%s</text>'
                           % (self.w / 2, self.h / 2 - dy, fam, fs, col, html.escape(ln)))
        out.extend(c.svg() for c in self.children)
        out.append("</g>")
        return "".join(out)


def screen(nodes):
    body = "".join(n.svg() for n in nodes)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
            'height="%d"><rect width="100%%" height="100%%" fill="#000"/><g transform="translate(0 %d) scale(1 -1)">'
            '%s</g></svg>' % (W, H, H, body))


def bg(name):
    return Node(name, (W / 2, H / 2))


def girl(n, hair=True, at=(0.5 * W, 0.25 * H)):
    body = Node("Characters/girl_%d/body.png" % n, at)
    bw, bh = body.w, body.h
    body.add(Node("Characters/girl_%d/eye-socket.png" % n, (0.52 * bw, 0.747 * bh)),
             Node("Characters/girl_%d/eye-pupils.png" % n, (0.52 * bw, 0.747 * bh)),
             Node("Characters/girl_%d/lips-smile.png" % n, (0.515 * bw, 0.584 * bh)))
    if hair:
        body.add(Node("Characters/girl_%d/default_hair.png" % n, (0.5 * bw, 0.819 * bh), 0.9))
    return body


def hud():
    toggle = Node("Buttons/menu-button.png")
    toggle.pos = (W - 0.7 * toggle.w, H * 0.77)
    x, y = toggle.pos
    h = size_of("Buttons/sound-on-button.png")[1]
    w = size_of("Buttons/camera-button.png")[0]
    return [toggle, Node("Buttons/sound-on-button.png", (x, y - 1.1 * h)),
            Node("Buttons/home-button.png", (x, y - 2.2 * h)),
            Node("Buttons/replay-button.png", (x, y - 3.3 * h)),
            Node("Buttons/camera-button.png", (x - 1.1 * w, y))]


def title_scene():
    b = bg("1_MainMenuScene/bg.png")
    b.add(Node("1_MainMenuScene/title.png", (0.52 * W, 0.8 * H)),
          Node("1_MainMenuScene/buttonPlay.png", (0.7 * W, 0.6 * H), 0.9),
          Node("1_MainMenuScene/buttonMorefun.png", (0.27 * W, 0.12 * H)),
          Node("1_MainMenuScene/buttonPrivicyPolicy.png", (0.75 * W, 0.84 * H)),
          Node("1_MainMenuScene/buttonFeedback.png", (0.2 * W, 0.74 * H)),
          Node("1_MainMenuScene/buttonDailyBonus.png", (0.27 * W, 0.26 * H)))
    banner = Node("BriskHouseAds/Brisk_House_Banner_Portrait.png")
    banner.pos = (W / 2, H - banner.h / 2)
    return [b, banner]


def selection_scene():
    b = bg("CharacterSelection/bg.png")
    b.add(Node("CharacterSelection/select.png", (0.69 * W, 0.8 * H)))
    for i, (fx, fy) in enumerate(((0.3, 0.68), (0.7, 0.53), (0.3, 0.3), (0.7, 0.18))):
        btn = Node("CharacterSelection/character%d.png" % (i + 1), (fx * W, fy * H))
        if i in (1, 3):
            btn.add(Node("DailyBonus/lock.png", (0.7 * btn.w, (0.4 if i == 1 else 0.45) * btn.h), 1.3))
        b.add(btn)
    return [b]


def shampoo_scene(n=1):
    b = bg("3_ShampooScene/bg.png")
    shelf = Node("3_ShampooScene/shelf.png")
    shelf.pos = (0.5 * W, 0.5 * shelf.h)
    shower = Node("3_ShampooScene/shower.png")
    shower.pos = (0.8 * shower.w, 0.8 * shower.h)
    shower.add(Node(size=(12, 12), pos=(0.715 * shower.w, 0.9 * shower.h), label=("o", 18, "#00a", "DejaVu Sans")))
    base = Node("3_ShampooScene/progression_bar_base.png", (0.2 * W, 0.5 * H), 0.65)
    base.add(Node("3_ShampooScene/progression_bar_top.png", (0.5 * base.w, 0.01 * base.h), sy=0.6,
                  anchor=(0.5, 0)))
    bottle = Node("3_ShampooScene/shampoo.png", (0.2 * W, 0.16 * H))
    zone = (0.35 * W, 0.435 * H)
    foams = [Node("3_ShampooScene/foam.png", (zone[0] + i * 20 + 120, zone[1] + i * 10 + 80), rot=i * 70)
             for i in range(5)]
    b.add(girl(n), Node("3_ShampooScene/water_drops.png", (0.5 * W, 0.4 * H), opacity=0.7), *foams)
    b.add(shelf, bottle, Node("3_ShampooScene/conditioner.png", (0.484 * W, 0.15 * H)),
          Node("3_ShampooScene/towel.png", (0.79 * W, 0.1 * H)), base,
          Node("Buttons/pointer.png", (bottle.pos[0], bottle.pos[1] - 0.26 * bottle.h), 0.75),
          shower, Node("3_ShampooScene/shampoo_particle.png", (0.51 * W, 0.52 * H), 1.1),
          Node("3_ShampooScene/conditioner_particle.png", (0.51 * W, 0.52 * H), 0.5))
    nxt = Node("Buttons/next.png", (0.65 * W, 0.772 * H))
    return [b, nxt] + hud()


def salon_scene(n=3, page=0, popup=False, daily=False):
    b = bg("4_HairStyle/bg.png")
    chair = Node("4_HairStyle/chair.png")
    chair.pos = (0.5 * W, chair.h / 2)
    shelf = Node("3_ShampooScene/shelf.png")
    shelf.pos = (0.5 * W, shelf.h / 2)
    hand = Node("4_HairStyle/pointing_hand.png", (0.6 * W, 0.5 * H), rot=-90)
    b.add(chair, girl(n), shelf, hand)
    strip_h = 0.25 * H
    p = 0.85 * strip_h
    bar = Node(size=(W, strip_h), pos=(0, 0.01 * H), anchor=(0, 0))
    pages = Node(size=(9 * W, p), pos=(-W * page, 0), anchor=(0, 0))
    tools = [("Tools/brush/comb.png", 0.33, 0.4, 0.54), ("Tools/dryer/dryer.png", 0.66, 0.4, 0.87),
             ("Tools/scissors/scissors.png", 1.22, 0.46, 1), ("Tools/razor/razor.png", 1.5, 0.4, 1),
             ("Tools/magic_oil/magic_oil.png", 1.78, 0.56, 1), ("Tools/straightner/straightner.png", 2.33, 0.43, 1),
             ("Tools/curler/curler.png", 2.66, 0.4, 1)]
    for img, fx, fy, s in tools:
        pages.add(Node(img, (fx * W, fy * p), s))
    for i in range(12):
        item = Node("GridItems/HairColor/%d.png" % (i + 1), (int(3.2 * W) + i * int(0.24 * W), int(0.5 * strip_h)),
                    0.75)
        if i >= 8:
            item.add(Node("DailyBonus/lock.png", (0.8 * item.w, 0.2 * item.h)))
        pages.add(item)
    for i in range(6):
        pages.add(Node("GridItems/Addons/Grid/%d.png" % (i + 1),
                       (int(6.2 * W) + i * int(0.335 * W), int(0.5 * strip_h) * 0.83), 0.5))
    for k, name in enumerate(("buttonGlasses", "buttonFlower", "buttonHats", "buttonPins")):
        pages.add(Node("4_HairStyle/%s.png" % name, ((8.2 + 0.2 * k) * W, 0.5 * p)))
    bar.add(pages)
    back = Node("Buttons/back_layer.png")
    back.pos = (back.w / 2, 0.3 * H - 0.01 * H)
    nxt = Node("Buttons/next_layer.png")
    nxt.pos = (W - nxt.w / 2, 0.3 * H - 0.01 * H)
    bar.add(back, nxt)
    out = [b, bar] + hud()
    if popup:
        out.append(grid_popup())
    if daily:
        d = Node("DailyBonus/play-daily-to-unlock.png", (0.375 * W, 0.15 * H))
        out.append(d)
    return out


def grid_popup():
    panel = Node("4_HairStyle/grid.png", (W / 2, H / 2))
    gw, gh = panel.w, panel.h
    panel.add(Node("4_HairStyle/x.png", (0.9 * gw, 0.95 * gh)))
    sw, sh = size_of("GridItems/Glasses/1.png")
    cw, ch = int(1.1 * sw), int(1.2 * sh)
    view_h = 0.85 * gh
    content_h = 1.2 * gh
    y0 = int(content_h - 150)
    offset = view_h - content_h  # scrolled to the top rows
    content = Node(size=(1.4 * gw, content_h), pos=(40, 30 + offset), anchor=(0, 0))
    menu = Node(size=(0, 0), pos=(cw // 2, ch // 2), anchor=(0, 0))
    for i in range(8):
        item = Node("GridItems/Glasses/%d.png" % (i + 1), ((i % 2) * cw + 4, y0 - ch * (i // 2)), 0.75)
        if i >= 6:
            lock = Node("DailyBonus/lock.png", scale=1.2)
            lock.pos = (0.5 * item.w, 0.5 * lock.h)
            item.add(lock)
        menu.add(item)
    content.add(menu)
    panel.add(content)
    return panel


def finale_scene(n=4):
    b = bg("5_EndScene/bg.png")
    frame = Node("5_EndScene/frame.png")
    frame.pos = (0.5 * W, frame.h / 2)
    b.add(girl(n), frame)
    share = Node("Buttons/share.png", (0.19 * W, 0.1 * H))
    replay = Node("Buttons/replay.png", (share.pos[0] + 1.2 * share.w, 0.1 * H))
    return [b, share, replay] + hud()


def board_scene():
    nodes = title_scene()
    board = Node("DailyBonus/StatusBoard/background.png", (W / 2, H / 2))
    bw, bh = board.w, board.h
    board.add(Node("DailyBonus/StatusBoard/cross.png", (0.85 * bw, 0.77 * bh)))
    bx, by = size_of("DailyBonus/StatusBoard/box.png")
    strip = Node(size=(bx * 16, 0.9 * bh), pos=(0.155 * bw, 0.12 * bh - 0.2 * bh), anchor=(0, 0))
    items = ["CharacterSelection/character2.png", "CharacterSelection/character4.png"] + \
            ["GridItems/HairColor/%d.png" % i for i in (9, 10, 11, 12)] + ["GridItems/Addons/Grid/5.png"]
    for i, img in enumerate(items[:5]):
        box = Node("DailyBonus/StatusBoard/box.png", ((0.13 * (i + 1) - 0.12) * bw, 0.48 * bh))
        box.add(Node(size=(10, 10), pos=(0.5 * bx, 0.8 * by), scale=1.5,
                     label=("Day%d" % (i + 1), 17.5, "#ffff00", "Quicksand")))
        box.add(Node(img, (0.5 * bx, 0.39 * by), 0.2))
        if i < 3:
            box.add(Node("DailyBonus/StatusBoard/tick.png", (0.5 * bx, 0.4 * by)))
        strip.add(box)
    board.add(strip)
    return nodes + [board]


def message_scene():
    nodes = title_scene()
    pop = Node("DailyBonus/Popup/background.png", (W / 2, H / 2))
    pw, ph = pop.w, pop.h
    text = ("Hey Congratulations !!\n You have unlocked a Glasses.Keep returning \n"
            " each day to unlock new cool items")
    pop.add(Node("DailyBonus/Popup/okay.png", (0.5 * pw, 0.38 * ph)),
            Node(size=(10, 10), pos=(0.51 * pw, 0.48 * ph), label=(text, 22, "#fffb83", "Quicksand")))
    return nodes + [pop]


def privacy_scene():
    nodes = title_scene()
    back = Node("BriskParentalControls/ppx_background.png", (W / 2, H / 2))
    bw, bh = back.w, back.h
    header = Node("BriskParentalControls/ppx_header.png")
    header.pos = (bw * 0.5, bh - header.h * 0.5)
    icon = Node("Icon@2x.png")
    icon.pos = (icon.w * 0.9, header.h * 0.5)
    header.add(icon)
    ok = Node("BriskParentalControls/ppx_accept.png")
    ok.pos = (bw * 0.5, ok.h * 0.5 + 10)
    link = Node(size=(140, 24), label=("Privacy Policy", 20, "#0000ff", "Liberation Sans"))
    link.pos = (link.w * 0.6, link.h * 0.8)
    words = ("PRIVACY POLICY:\nAs a designer of kids games, we understand how\nimportant privacy is in this "
             "modern, digital world.\nYou can read our privacy policy here: example.org.\n\nADVERTISEMENT:\n"
             "This app contains advertisements which may take\nyou outside of our app.")
    text = Node(size=(0.94 * bw, 0.4 * bh), pos=(ok.w * 0.1, ok.h * 1.9), anchor=(0, 0),
                label=(words, 20, "#000000", "Liberation Sans"))
    back.add(header, ok, link, text)
    return nodes + [back]


def interstitial_scene():
    nodes = selection_scene()
    item = Node("BriskHouseAds/Brisk_House_Interstitial_Portrait.png", (W / 2, H / 2), sx=1.0, sy=0.8)
    close = Node("BriskHouseAds/Brisk_House_interstitial_close.png")
    close.pos = (item.w - close.w * 0.6, item.h - close.h * 0.6)
    badge = Node("BriskHouseAds/Googleplay.png")
    badge.pos = (badge.w * 1.85, item.h * 0.32)
    item.add(close, badge)
    return nodes + [Node(size=(W, H), pos=(0, 0), anchor=(0, 0), opacity=140 / 255.0, fill="#000"), item]


SCREENS = {
    "title": title_scene, "selection": selection_scene, "shampoo": shampoo_scene,
    "salon": salon_scene, "salon_page3": lambda: salon_scene(2, 3),
    "salon_page8_unlock": lambda: salon_scene(4, 8, daily=True),
    "salon_picker": lambda: salon_scene(1, 1, popup=True), "finale": finale_scene,
    "board": board_scene, "message": message_scene, "privacy": privacy_scene,
    "house_ad": interstitial_scene,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "out", "scene-previews")
    os.makedirs(out, exist_ok=True)
    for name, build in SCREENS.items():
        svg_path = os.path.join(out, name + ".svg")
        with open(svg_path, "w") as f:
            f.write(screen(build()))
        subprocess.run(["rsvg-convert", svg_path, "-o", os.path.join(out, name + ".png")], check=True)
        os.remove(svg_path)
    print("previews in " + out)


if __name__ == "__main__":
    main()
