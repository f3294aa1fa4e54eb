"""Tressly's background tune: a bouncy 16-bar melody in C major over bass, marimba and drums.

The tempo gives every beat a whole number of samples (24000, 110.25 beats a minute), so
the 64 beats fill the file exactly. Each note is written into the loop modulo its length,
so a note that rings past the end sounds at the start: the file loops without a seam.
"""
import math
import random

from dsp import (SR, add_at, bp, env_adr, hp, midi_hz, mul, n_of, noise, normalize, partials,
                 remove_dc, reverb, sweep)

BEAT = 24000
BARS = 16

# Chord per bar: bass root and the four marimba tones (MIDI notes).
CHORDS = {
    "C": (48, (60, 64, 67, 72)),
    "Am": (45, (57, 60, 64, 69)),
    "F": (41, (57, 60, 65, 69)),
    "G": (43, (55, 59, 62, 67)),
    "Em": (40, (55, 59, 64, 67)),
}
PROGRESSION = ["C", "Am", "F", "G", "C", "Am", "F", "G",
               "F", "G", "Em", "Am", "F", "G", "C", "G"]

# Melody per bar: (beat in bar, length in beats, MIDI note).
G4, B4, C5, D5, E5, F5, G5, A5, B5, C6, D6 = 67, 71, 72, 74, 76, 77, 79, 81, 83, 84, 86
PHRASE_A = [
    [(0, .5, G4), (.5, .5, C5), (1, 1, E5), (2, 1, G5), (3, 1, E5)],
    [(0, 1, A5), (1, .5, G5), (1.5, .5, E5), (2, 1, C5), (3, 1, E5)],
    [(0, .5, F5), (.5, .5, F5), (1, 1, A5), (2, .5, G5), (2.5, .5, F5), (3, 1, E5)],
]
MELODY = PHRASE_A + [
    [(0, 1, D5), (1, .5, E5), (1.5, .5, D5), (2, 1, B4), (3, 1, G4)],
] + PHRASE_A + [
    [(0, .5, D5), (.5, .5, E5), (1, .5, F5), (1.5, .5, D5), (2, 2, G5)],
    [(0, 1, C6), (1, 1, A5), (2, 1, F5), (3, 1, A5)],
    [(0, 1, B5), (1, 1, G5), (2, 1, D5), (3, 1, G5)],
    [(0, .5, E5), (.5, .5, G5), (1, 1, B5), (2, .5, A5), (2.5, .5, G5), (3, 1, E5)],
    [(0, 1.5, A5), (1.5, .5, G5), (2, 1, E5), (3, 1, C5)],
    [(0, .5, F5), (.5, .5, G5), (1, .5, A5), (1.5, .5, C6), (2, 1, A5), (3, 1, F5)],
    [(0, .5, G5), (.5, .5, A5), (1, .5, B5), (1.5, .5, D6), (2, 1, B5), (3, 1, G5)],
    [(0, 1.5, C6), (1.5, .5, G5), (2, 1, E5), (3, 1, G5)],
    [(0, 1, D5), (1, .5, E5), (1.5, .5, F5), (2, 1, D5)],
]

# Bass line per bar: (beat, length in beats, semitones above the root).
BASS = [(0, .9, 0), (1.5, .45, 7), (2, .9, 0), (3, .45, 12), (3.5, .45, 7)]
ARPEGGIO = [0, 1, 2, 3, 2, 1, 2, 1]

LEAD = [(1.0, 1.0, None), (2.0, 0.22, None), (3.0, 0.3, None), (4.0, 0.06, None),
        (5.0, 0.1, None)]
MARIMBA = [(1.0, 1.0, 0.3), (3.93, 0.28, 0.05), (9.8, 0.05, 0.02)]
BASS_TONE = [(1.0, 1.0, 0.45), (2.0, 0.4, 0.3), (3.0, 0.15, 0.2)]
GLOCK = [(1.0, 1.0, 0.5), (2.76, 0.2, 0.12), (5.4, 0.05, 0.05)]


def at(bar, beat):
    return int(round((bar * 4 + beat) * BEAT))


def seconds(beats):
    return beats * BEAT / SR


def lead_note(note, beats):
    held = seconds(beats) * 0.92
    n = n_of(held + 0.09)
    tone = partials(n, midi_hz(note), LEAD, vibrato=(5.0, 0.003, 0.25))
    shape = env_adr(n, 0.008, 0.09)
    for i in range(n):
        t = i / SR
        shape[i] *= 0.72 + 0.28 * math.exp(-t / 0.08)
    return mul(tone, shape)


def struck(parts, note, length):
    n = n_of(length)
    return mul(partials(n, midi_hz(note), parts), env_adr(n, 0.003, 0.05))


def kick():
    n = n_of(0.3)
    return mul(sweep(n, 150.0, 48.0, 0.03), env_adr(n, 0.001, 0.05, tau=0.11))


def clap(seed):
    n = n_of(0.16)
    snap = mul(bp(noise(n, seed), 1800.0, 0.8), env_adr(n, 0.001, 0.04, tau=0.045))
    body = mul(sweep(n, 260.0, 180.0, 0.02), env_adr(n, 0.001, 0.04, tau=0.03))
    return [a + 0.4 * b for a, b in zip(snap, body)]


def shaker(seed):
    n = n_of(0.06)
    return mul(hp(noise(n, seed), 6500.0), env_adr(n, 0.004, 0.02, tau=0.018))


def background_music():
    total = BARS * 4 * BEAT
    tonal = [0.0] * total
    rhythm = [0.0] * total

    for bar, notes in enumerate(MELODY):
        for beat, beats, note in notes:
            add_at(tonal, lead_note(note, beats), at(bar, beat), 0.30, wrap=True)
            if bar >= 8:
                add_at(tonal, struck(GLOCK, note + 12, 0.8), at(bar, beat), 0.06, wrap=True)

    for bar, name in enumerate(PROGRESSION):
        root, tones = CHORDS[name]
        for beat, beats, step in BASS:
            n = n_of(seconds(beats) + 0.05)
            tone = mul(partials(n, midi_hz(root + step), BASS_TONE), env_adr(n, 0.005, 0.05))
            add_at(tonal, tone, at(bar, beat), 0.32, wrap=True)
        for k, index in enumerate(ARPEGGIO):
            accent = 1.0 if k % 2 == 0 else 0.75
            add_at(tonal, struck(MARIMBA, tones[index], 0.7), at(bar, k * 0.5), 0.11 * accent,
                   wrap=True)

    rnd = random.Random(5)
    for bar in range(BARS):
        for beat in (0, 2):
            add_at(rhythm, kick(), at(bar, beat), 0.42, wrap=True)
        for beat in (1, 3):
            add_at(rhythm, clap(rnd.randrange(1 << 30)), at(bar, beat), 0.14, wrap=True)
        for k in range(8):
            add_at(rhythm, shaker(rnd.randrange(1 << 30)), at(bar, k * 0.5),
                   0.05 if k % 2 else 0.03, wrap=True)
        if bar % 8 == 7:
            for k, beat in enumerate((3.25, 3.5, 3.75)):
                add_at(rhythm, clap(rnd.randrange(1 << 30)), at(bar, beat), 0.07 + 0.03 * k,
                       wrap=True)

    # The room is fed the end of the loop first, so the echo of the last bars is already
    # there when the loop starts: the reverb is periodic like the notes.
    warm = n_of(4.0)
    wet = reverb(tonal[-warm:] + tonal, wet=0.28)[warm:]
    out = [a + b for a, b in zip(wet, rhythm)]
    return normalize(remove_dc(out), -4.0)
