#!/usr/bin/env python3
"""Writes every sound of the game into Images/Sounds/ and checks what it wrote.

Usage: synth.py OUT_DIR [--only SUBSTRING]
The check reads each file back and fails on a peak at or above -1 dBFS, on a one-shot that
does not start and end in silence, and on a loop whose last sample does not lead smoothly
into its first.
"""
import math
import os
import sys
import time
import wave
from array import array
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bgm  # noqa: E402
import effects  # noqa: E402
import loudness  # noqa: E402
from dsp import db, limit, scale, write_wav  # noqa: E402

# (file name, maker, loops in the game)
SOUNDS = [
    ("btn_click.wav", effects.button_click, False),
    ("shimmer.wav", effects.shimmer, False),
    ("camera_shutter.wav", effects.camera_shutter, False),
    ("Celebration.wav", effects.celebration, False),
    ("shower.wav", effects.shower, False),
    ("scissor.wav", effects.scissor, False),
    ("spray.wav", effects.spray, False),
    ("Pointer_Poof.wav", effects.pointer_poof, False),
    ("pour.wav", effects.pour, False),
    ("hair_dryer.wav", effects.hair_dryer, True),
    ("trimmer.wav", effects.trimmer, True),
    ("Soap_Rubbing.wav", effects.soap_rubbing, True),
    ("Shampo Rubbing.wav", effects.shampoo_rubbing, True),
    ("Towel Rub.wav", effects.towel_rub, True),
    ("BGM.wav", bgm.background_music, True),
]


PEAK_CEILING_DB = -1.5


def level(x, loops, target_db):
    """Brings the sound's loudest 400 ms (A-weighted) to the target, the peaks held under
    the ceiling; the limiter takes a little loudness, so a few rounds settle it."""
    for _ in range(4):
        x = scale(x, db(target_db - loudness.loudest_window_db(x, loops)))
        x = limit(x, PEAK_CEILING_DB, loops)
    return x


def make(job):
    name, maker, loops, out_dir = job
    start = time.time()
    target = loudness.MUSIC_TARGET_DB if name == loudness.MUSIC else loudness.EFFECT_TARGET_DB
    write_wav(os.path.join(out_dir, name), level(maker(), loops, target))
    return name, time.time() - start


def read(path):
    with wave.open(path, "rb") as w:
        assert w.getframerate() == 44100 and w.getsampwidth() == 2, "not 44100 Hz 16-bit"
        data = array("h", w.readframes(w.getnframes()))
        channels = w.getnchannels()
    return [v / 32768.0 for v in data[::channels]]


def seam_roughness(x, window=16):
    """High-frequency energy across the loop point against that of the sound elsewhere.

    The second difference is a steep high-pass: a click, a jump or a kink at the seam
    shows up as a burst of it. Returns the seam window's energy and the 99th percentile
    over every window of the sound.
    """
    ring = x[-window:] + x + x[:window]
    rough = [(ring[i + 1] - 2 * ring[i] + ring[i - 1]) ** 2 for i in range(1, len(ring) - 1)]
    windows = [sum(rough[i:i + window]) for i in range(0, len(rough) - window, window)]
    # rough[j] belongs to ring[j + 1]; the seam lies between ring[window - 1] and ring[window].
    seam = sum(rough[window // 2 - 1:window // 2 - 1 + window])
    return seam, sorted(windows)[int(len(windows) * 0.99)]


def check(path, loops):
    """Returns a list of problems with the file, empty when it is fine."""
    x = read(path)
    problems = []
    peak = max(abs(v) for v in x)
    peak_db = 20 * math.log10(peak) if peak else -120.0
    if peak_db >= -1.0:
        problems.append("peak %.2f dBFS" % peak_db)
    if loops:
        seam, usual = seam_roughness(x)
        if seam > usual:
            problems.append("clicks at the loop point (roughness %.2g, usual %.2g)" % (seam, usual))
        detail = "seam roughness %.2g (usual %.2g), first %.4f, last %.4f" % (
            seam, usual, x[0], x[-1])
    else:
        if abs(x[0]) > 0.002 or abs(x[-1]) > 0.002:
            problems.append("does not start and end in silence (%.4f, %.4f)" % (x[0], x[-1]))
        detail = "ends %.4f / %.4f" % (x[0], x[-1])
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    print("  %-20s %6.2f s  peak %6.2f dBFS  rms %6.1f dBFS  %s  %s" % (
        os.path.basename(path), len(x) / 44100.0, peak_db, 20 * math.log10(rms or 1e-9),
        "loop" if loops else "once", detail))
    return problems



def main():
    out_dir = sys.argv[1]
    only = sys.argv[sys.argv.index("--only") + 1] if "--only" in sys.argv else None
    os.makedirs(out_dir, exist_ok=True)
    chosen = [s for s in SOUNDS if only is None or only in s[0]]
    # BGM takes longest: start it first.
    chosen.sort(key=lambda s: s[0] != "BGM.wav")
    with ProcessPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for name, spent in pool.map(make, [(n, m, lp, out_dir) for n, m, lp in chosen]):
            print("  wrote %-20s in %5.1f s" % (name, spent))
    failed = False
    for name, _, loops in chosen:
        for problem in check(os.path.join(out_dir, name), loops):
            print("art/sounds: %s: %s" % (name, problem), file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
