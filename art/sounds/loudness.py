#!/usr/bin/env python3
"""How loud the game's sounds are as a phone plays them, and whether they are levelled.

Usage: loudness.py [SOUNDS_DIR]   (Images/Sounds by default)
Prints per file the loudest 400 ms, A-weighted (dB against full scale), the share of the
energy above 500 Hz (what a phone's small speaker gives out) and the peak; then checks that
the effects lie within 3 dB of their middle, that the music sits 6 dB (+-1.5) under it and
that every effect has at least 40 % of its energy above 500 Hz. Exits non-zero when not.
synth.py levels every sound it writes with the same measure.
"""
import math
import os
import sys
import wave
from array import array

SR = 44100
TAU = 2.0 * math.pi
WINDOW = 0.4
HOP = 0.05
SPEAKER_HZ = 500.0
HISS_HZ = 6000.0

MUSIC = "BGM.wav"
# The loudness every effect is levelled to, and the music 6 dB under it.
EFFECT_TARGET_DB = -21.0
MUSIC_TARGET_DB = EFFECT_TARGET_DB - 6.0
SPREAD_DB = 3.0
MUSIC_TOLERANCE_DB = 1.5
SPEAKER_SHARE = 0.40


def first_order(x, b0, b1, a1):
    out = [0.0] * len(x)
    x1 = y1 = 0.0
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 - a1 * y1
        x1, y1 = v, y
        out[i] = y
    return out


def bilinear_high(x, hz):
    """s / (s + w), through the bilinear transform."""
    k, w = 2.0 * SR, TAU * hz
    return first_order(x, k / (k + w), -k / (k + w), (w - k) / (k + w))


def bilinear_low(x, hz):
    """w / (s + w), through the bilinear transform."""
    k, w = 2.0 * SR, TAU * hz
    return first_order(x, w / (k + w), w / (k + w), (w - k) / (k + w))


# The A curve's corner frequencies (IEC 61672): two poles at 20.6 Hz and at 12194 Hz, one
# each at 107.7 Hz and 737.9 Hz, four zeros at 0 Hz.
def a_weight_unscaled(x):
    for hz in (20.598997, 20.598997, 107.65265, 737.86223):
        x = bilinear_high(x, hz)
    for hz in (12194.217, 12194.217):
        x = bilinear_low(x, hz)
    return x


def _gain_at_1k():
    n = SR // 10
    tone = [math.sin(TAU * 1000.0 * i / SR) for i in range(n)]
    y = a_weight_unscaled(tone)[n // 2:]
    return math.sqrt(2.0 * sum(v * v for v in y) / len(y))


A_GAIN = _gain_at_1k()


def a_weight(x):
    """The A-weighted signal, 0 dB at 1 kHz."""
    return [v / A_GAIN for v in a_weight_unscaled(x)]


def high_pass_4(x, hz):
    """A fourth-order Butterworth high-pass: two biquads."""
    for q in (0.5412, 1.3066):
        w = TAU * hz / SR
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        a0 = 1 + alpha
        b0, b1, b2 = (1 + cw) / 2 / a0, -(1 + cw) / a0, (1 + cw) / 2 / a0
        a1, a2 = -2 * cw / a0, (1 - alpha) / a0
        out = [0.0] * len(x)
        x1 = x2 = y1 = y2 = 0.0
        for i, v in enumerate(x):
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
        x = out
    return x


def db(power):
    return 10.0 * math.log10(power) if power > 0 else -120.0


def loudest_window_db(x, loops):
    """The loudest 400 ms of the A-weighted sound, in dB against full scale (a full-scale
    1 kHz sine reads -3 dB). A loop is measured round its seam as it plays, the filter
    settled on its end; a one-shot is followed by silence, which a short one's window holds."""
    n, hop = int(WINDOW * SR), int(HOP * SR)
    if loops:
        lead = x[-n:]
        weighted = a_weight(lead + x + x[:n])[len(lead):]
    else:
        weighted = a_weight(x + [0.0] * n)
    running = [0.0]
    for v in weighted:
        running.append(running[-1] + v * v)
    last = max(1, len(x) - n + 1) if loops else len(x)
    best = max(running[start + n] - running[start] for start in range(0, last, hop))
    return db(best / n)


def share_above(x, hz):
    """The share of the sound's energy above hz."""
    total = sum(v * v for v in x)
    high = high_pass_4(x, hz)
    return sum(v * v for v in high) / total if total > 0 else 0.0


def peak_db(x):
    peak = max(abs(v) for v in x)
    return 20.0 * math.log10(peak) if peak > 0 else -120.0


def read(path):
    with wave.open(path, "rb") as w:
        data = array("h", w.readframes(w.getnframes()))
        channels = w.getnchannels()
    return [v / 32768.0 for v in data[::channels]]


def main():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from synth import SOUNDS  # noqa: E402 (the list of files and which of them loop)

    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Images", "Sounds")
    rows = []
    for name, _, loops in SOUNDS:
        x = read(os.path.join(folder, name))
        rows.append((name, loudest_window_db(x, loops), share_above(x, SPEAKER_HZ), peak_db(x), loops,
                     share_above(x, HISS_HZ)))
    print("  %-20s %10s %10s %10s %9s" % ("file", "loud (dBA)", ">500 Hz", ">6 kHz", "peak"))
    for name, loud, share, peak, loops, hiss in rows:
        print("  %-20s %10.1f %9.0f%% %9.0f%% %9.1f  %s" % (
            name, loud, 100 * share, 100 * hiss, peak, "loop" if loops else ""))
    effects = [r for r in rows if r[0] != MUSIC]
    music = [r for r in rows if r[0] == MUSIC]
    levels = sorted(r[1] for r in effects)
    middle = (levels[0] + levels[-1]) / 2
    problems = []
    for name, loud, share, _, _, _ in effects:
        if abs(loud - middle) > SPREAD_DB:
            problems.append("%s: %.1f dB from the effects' middle" % (name, loud - middle))
        if share < SPEAKER_SHARE:
            problems.append("%s: only %.0f%% of its energy above 500 Hz" % (name, 100 * share))
    for name, loud, _, _, _, _ in music:
        under = middle - loud
        if abs(under - 6.0) > MUSIC_TOLERANCE_DB:
            problems.append("%s: %.1f dB under the effects, not 6" % (name, under))
    print("effects: %.1f to %.1f dB (spread %.1f, middle %.1f); music %.1f dB under the middle" % (
        levels[0], levels[-1], levels[-1] - levels[0], middle, middle - music[0][1] if music else float("nan")))
    for p in problems:
        print("art/sounds: " + p, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
