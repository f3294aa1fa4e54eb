#!/usr/bin/env python3
"""Draws the particle textures and writes the particle files into Images/Particles/.

Usage: build.py OUT_DIR
Each texture's SVG is kept in art/particles/svg/ beside the script for review. Afterwards
every file is read back: the XML must parse, carry every key and name a texture that exists
next to it with the right size.
"""
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import effects  # noqa: E402
import textures  # noqa: E402


def draw(out_dir):
    svg_dir = os.path.join(HERE, "svg")
    os.makedirs(svg_dir, exist_ok=True)
    for name, size, picture in textures.TEXTURES:
        svg_path = os.path.join(svg_dir, name[:-4] + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(picture())
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg_path,
                        "-o", os.path.join(out_dir, name)], check=True)


def write(out_dir):
    for name, effect in effects.EFFECTS.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            f.write(effects.plist(effect))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    return struct.unpack(">II", head[16:24])


def read_back(path):
    """The file's dictionary as {key: text}."""
    items = list(ET.parse(path).getroot().find("dict"))
    return {k.text: v.text for k, v in zip(items[::2], items[1::2])}


def check(out_dir):
    problems = []
    sizes = {name: size for name, size, _ in textures.TEXTURES}
    for name, size in sizes.items():
        if png_size(os.path.join(out_dir, name)) != (size, size):
            problems.append("%s is not %d x %d" % (name, size, size))
    wanted = {k for k, _ in effects.entries({"textureFileName": ""})}
    for name in effects.EFFECTS:
        values = read_back(os.path.join(out_dir, name))
        missing = wanted - set(values)
        if missing:
            problems.append("%s lacks %s" % (name, ", ".join(sorted(missing))))
        texture = values.get("textureFileName", "")
        if texture not in sizes:
            problems.append("%s names a texture we do not draw: %r" % (name, texture))
        rate = float(values["maxParticles"]) / float(values["particleLifespan"])
        print("  %-24s %-15s %4s particles, %5.1f s, %4.0f a second" % (
            name, texture, values["maxParticles"], float(values["duration"]), rate))
    return problems


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    draw(out_dir)
    write(out_dir)
    problems = check(out_dir)
    for p in problems:
        print("art/particles: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
