#!/usr/bin/env python3
"""Renders each particle effect over the scene that uses it, for review.

Usage: preview.py IMAGES_DIR OUT_DIR
Reads the particle files back from IMAGES_DIR/Particles, runs a small gravity-emitter
simulation of them (the way particle engines read these files: emission rate is
maxParticles / particleLifespan, y points up) and draws one moment of each as a PNG.
The positions are where the scenes put the systems.
"""
import base64
import math
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from build import read_back  # noqa: E402

W, H = 768, 1024

# (file, background, emitters as (x, y, start time), the moment shown, texture override)
SHOTS = [
    ("sparkles.plist", "1_MainMenuScene/bg.png", [(0.7 * W, 0.6 * H, 0.0)], 0.6, None),
    ("snowParticle.plist", "5_EndScene/bg.png", [(0.5 * W, 0.5 * H, 0.0)], 14.0, None),
    ("shower_particle.plist", "3_ShampooScene/bg.png", [(0.62 * W, 0.86 * H, 0.0)], 1.3, None),
    ("ShampooSpill.plist", "3_ShampooScene/bg.png", [(0.42 * W, 0.61 * H, 0.0)], 1.0,
     "shampooTex.png"),
    ("bubbles_particle.plist", "3_ShampooScene/bg.png",
     [(0.515 * W, 0.525 * H, k / 20.0) for k in range(30)], 1.6, None),
    ("particle_blue.plist", "3_ShampooScene/bg.png",
     [(0.25 * W, 0.1 * H, 0.0), (0.5 * W, 0.1 * H, 0.0), (0.75 * W, 0.1 * H, 0.0)], 0.25, None),
    ("ColoredStars.plist", "3_ShampooScene/bg.png", [(0.484 * W, 0.25 * H, 0.0)], 0.8, None),
]


class Emitter:
    def __init__(self, v, x, y, rnd):
        self.v, self.x, self.y, self.rnd = v, x, y, rnd
        self.rate = v["maxParticles"] / v["particleLifespan"]
        self.elapsed = 0.0
        self.counter = 0.0
        self.particles = []

    def var(self, key):
        return self.v[key] * self.rnd.uniform(-1.0, 1.0)

    def colour(self, which):
        return [self.v["%sColor%s" % (which, c)] + self.var("%sColorVariance%s" % (which, c))
                for c in ("Red", "Green", "Blue", "Alpha")]

    def spawn(self):
        v = self.v
        life = max(0.01, v["particleLifespan"] + self.var("particleLifespanVariance"))
        start = max(0.0, v["startParticleSize"] + self.var("startParticleSizeVariance"))
        finish = max(0.0, v["finishParticleSize"] + self.var("finishParticleSizeVariance"))
        a = math.radians(v["angle"] + self.var("angleVariance"))
        speed = v["speed"] + self.var("speedVariance")
        rot0 = v["rotationStart"] + self.var("rotationStartVariance")
        rot1 = v["rotationEnd"] + self.var("rotationEndVariance")
        c0, c1 = self.colour("start"), self.colour("finish")
        self.particles.append({
            "pos": [self.var("sourcePositionVariancex"), self.var("sourcePositionVariancey")],
            "vel": [math.cos(a) * speed, math.sin(a) * speed],
            "radial": v["radialAcceleration"] + self.var("radialAccelVariance"),
            "tangential": v["tangentialAcceleration"] + self.var("tangentialAccelVariance"),
            "life": life, "age": 0.0, "size": (start, finish), "rot": (rot0, rot1),
            "colour": (c0, c1)})

    def step(self, dt):
        v = self.v
        if v["duration"] < 0 or self.elapsed < v["duration"]:
            self.counter += dt * self.rate
            while self.counter >= 1.0 and len(self.particles) < v["maxParticles"]:
                self.spawn()
                self.counter -= 1.0
            self.elapsed += dt
        alive = []
        for p in self.particles:
            p["age"] += dt
            if p["age"] >= p["life"]:
                continue
            px, py = p["pos"]
            d = math.hypot(px, py) or 1.0
            rx, ry = px / d * p["radial"], py / d * p["radial"]
            tx, ty = -py / d * p["tangential"], px / d * p["tangential"]
            p["vel"][0] += (rx + tx + v["gravityx"]) * dt
            p["vel"][1] += (ry + ty + v["gravityy"]) * dt
            p["pos"][0] += p["vel"][0] * dt
            p["pos"][1] += p["vel"][1] * dt
            alive.append(p)
        self.particles = alive


def data_uri(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def shot(images, out_dir, name, background, spots, moment, texture):
    values = read_back(os.path.join(images, "Particles", name))
    v = {k: (t if k == "textureFileName" else float(t)) for k, t in values.items()}
    tex = data_uri(os.path.join(images, "Particles", texture or v["textureFileName"]))
    rnd = random.Random(1)
    emitters = [(Emitter(v, x, y, rnd), t0) for x, y, t0 in spots]
    dt = 1.0 / 60.0
    t = 0.0
    while t < moment:
        for e, t0 in emitters:
            if t >= t0:
                e.step(dt)
        t += dt
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
             ' width="%d" height="%d">' % (W, H),
             '<image width="%d" height="%d" xlink:href="%s"/>'
             % (W, H, data_uri(os.path.join(images, background)))]
    filters = []
    count = 0
    for e, _ in emitters:
        for p in e.particles:
            f = p["age"] / p["life"]
            size = p["size"][0] + (p["size"][1] - p["size"][0]) * f
            rot = p["rot"][0] + (p["rot"][1] - p["rot"][0]) * f
            c = [max(0.0, min(1.0, a + (b - a) * f)) for a, b in zip(*p["colour"])]
            x, y = e.x + p["pos"][0], H - (e.y + p["pos"][1])
            count += 1
            filters.append('<filter id="t%d" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="%.3f 0 0 0 0'
                           ' 0 %.3f 0 0 0 0 0 %.3f 0 0 0 0 0 %.3f 0"/></filter>'
                           % (count, c[0], c[1], c[2], c[3]))
            parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="%s"'
                         ' filter="url(#t%d)" transform="rotate(%.1f %.1f %.1f)"/>'
                         % (x - size / 2, y - size / 2, size, size, tex, count, rot, x, y))
    parts.insert(1, "<defs>%s</defs>" % "".join(filters))
    parts.append("</svg>")
    svg_path = os.path.join(out_dir, name.replace(".plist", ".svg"))
    with open(svg_path, "w", encoding="utf-8") as out:
        out.write("".join(parts))
    png = svg_path[:-4] + ".png"
    subprocess.run(["rsvg-convert", svg_path, "-o", png], check=True)
    os.remove(svg_path)
    print("  %-24s %4d particles at %.2f s -> %s" % (name, count, moment, png))


def main():
    images, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for args in SHOTS:
        shot(images, out_dir, *args)


if __name__ == "__main__":
    main()
