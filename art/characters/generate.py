"""Writes the SVG of every girl, strand and catalogue picture and renders it.

usage: generate.py <repo root> <svg work dir>
The PNGs land under <repo root>/Images with the names the game asks for.
"""

import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

import girls
import items
import strands
from pngedge import colour_soft_pixels

RSVG = os.environ.get("RSVG_CONVERT", "rsvg-convert")


def girl_pictures(root):
    out = {}
    for g in girls.GIRLS:
        base = "Characters/%s/" % g["folder"]
        out[base + "body.png"] = girls.body_picture(g)
        out[base + "eye-socket.png"] = girls.overlay_picture(g, "eyes")
        out[base + "eye-blink.png"] = girls.overlay_picture(g, "blink")
        out[base + "eye-pupils.png"] = girls.overlay_picture(g, "pupils")
        out[base + "lips-smile.png"] = girls.overlay_picture(g, "lips")
        out[base + "lips-surprised.png"] = girls.overlay_picture(g, "surprised")
        out[base + "lips-delighted.png"] = girls.overlay_picture(g, "delighted")
        out[base + "chest.png"] = girls.chest_picture(g)
        out[base + "default_hair.png"] = girls.hairdo_picture(root, g)
        out[base + "wet_hair.png"] = girls.hairdo_picture(root, g, wet=True)
        out[base + "grid.png"] = girls.portrait_picture(root, g)
    return out


def render(job):
    svg_path, png_path, edge_colour, edge_below = job
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    result = subprocess.run([RSVG, svg_path, "-o", png_path], capture_output=True, text=True)
    if result.returncode != 0:
        return "%s: %s" % (svg_path, result.stderr.strip() or "rsvg-convert failed")
    return colour_soft_pixels(png_path, edge_colour, edge_below) if edge_colour else None


def render_all(root, work, pictures):
    jobs = []
    for name, pic in sorted(pictures.items()):
        svg_path = os.path.join(work, name[:-4] + ".svg")
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        with open(svg_path, "w") as f:
            f.write(pic.svg())
        jobs.append((svg_path, os.path.join(root, "Images", name), pic.edge_colour, pic.edge_below))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        failures = [f for f in pool.map(render, jobs) if f]
    for failure in failures:
        sys.stderr.write(failure + "\n")
    return len(jobs), failures


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    root, work = argv[1], argv[2]
    # The strands first: the girls' hairdos are drawn from them.
    rounds = [strands.pictures, lambda: dict(girl_pictures(root), **items.pictures())]
    done, failures = 0, []
    for pictures in rounds:
        count, failed = render_all(root, work, pictures())
        done, failures = done + count, failures + failed
        if failed:
            break
    print("rendered %d of %d pictures" % (done - len(failures), done))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
