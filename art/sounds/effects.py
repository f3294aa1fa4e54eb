"""Tressly's sound effects and loops, each a function that returns its samples.

One-shot effects start and end in silence. Loops are built seamless: their tones fit a
whole number of periods into the loop, their noise is folded over with a crossfade and
their little events wrap around the loop end; then the loop is turned to start on a zero
crossing.
"""
import math
import random

from dsp import (SR, TAU, add_at, bp, crossfade_loop, edge_fades, env_adr, hp, lp, midi_hz,
                 mul, n_of, noise, normalize, partials, remove_dc, reverb, rotate_to_zero,
                 scale, sweep)

BELL = [(1.0, 1.0, 0.55), (2.756, 0.28, 0.18), (5.404, 0.09, 0.07), (8.933, 0.03, 0.04)]


def bell(freq, seconds, gain=1.0):
    n = n_of(seconds)
    return scale(mul(partials(n, freq, BELL), env_adr(n, 0.002, 0.05)), gain)


def button_click():
    """A short rounded 'tock', pitched down like a bubble popping."""
    n = n_of(0.09)
    body = mul(sweep(n, 1500.0, 650.0, 0.012), env_adr(n, 0.001, 0.01, tau=0.016))
    wood = mul(partials(n, 1900.0, [(1.0, 0.25, 0.006)]), env_adr(n, 0.0005, 0.01))
    tick = mul(hp(noise(n, 11), 3000.0), env_adr(n, 0.0005, 0.005, tau=0.002))
    out = [a + b + 0.3 * c for a, b, c in zip(body, wood, tick)]
    return edge_fades(normalize(out, -6.0), 0.0005, 0.01)


def shimmer():
    """A rising arpeggio of little bells with glitter on top: the 'something magic' sound."""
    out = [0.0] * n_of(1.6)
    for k, note in enumerate((84, 88, 91, 96, 100)):
        add_at(out, bell(midi_hz(note), 1.1, 0.55), n_of(0.07 * k))
    rnd = random.Random(7)
    for _ in range(26):
        t = rnd.uniform(0.05, 0.9)
        f = rnd.uniform(3500.0, 7500.0)
        ping = partials(n_of(0.12), f, [(1.0, 1.0, 0.03)])
        add_at(out, mul(ping, env_adr(len(ping), 0.001, 0.02)), n_of(t), 0.12 * (1.0 - t))
    out = reverb(out, wet=0.35)
    return edge_fades(normalize(remove_dc(out), -4.0), 0.001, 0.15)


def camera_shutter():
    """Two mechanical clicks with a short slide between them: 'ka-chick'."""
    out = [0.0] * n_of(0.32)
    for start, centre, gain in ((0.0, 3200.0, 1.0), (0.115, 2500.0, 0.85)):
        n = n_of(0.06)
        click = mul(bp(noise(n, int(centre)), centre, 1.4), env_adr(n, 0.0005, 0.01, tau=0.006))
        thump = mul(sweep(n, 420.0, 160.0, 0.01), env_adr(n, 0.0005, 0.01, tau=0.012))
        add_at(out, [1.6 * a + 0.5 * b for a, b in zip(click, thump)], n_of(start), gain)
    n = n_of(0.08)
    slide = mul(bp(noise(n, 5), 5200.0, 0.9), env_adr(n, 0.02, 0.04))
    add_at(out, slide, n_of(0.025), 0.18)
    return edge_fades(normalize(out, -4.0), 0.0005, 0.03)


def brass(freq, seconds, gain=1.0):
    n = n_of(seconds)
    parts = [(float(k), 1.0 / k ** 1.1, None) for k in range(1, 11)]
    tone = partials(n, freq, parts, vibrato=(5.5, 0.004, 0.25))
    tone = lp(tone, min(6000.0, freq * 7.0))
    return scale(mul(tone, env_adr(n, 0.025, min(0.45, seconds * 0.3), tau=seconds * 2.5)), gain)


def celebration():
    """A short brass fanfare ending on a bright C major chord, with a cymbal and glitter."""
    out = [0.0] * n_of(3.1)
    for t, note, d in ((0.00, 67, 0.11), (0.12, 72, 0.11), (0.24, 76, 0.11), (0.36, 79, 0.30),
                       (0.68, 76, 0.12), (0.80, 79, 1.70)):
        add_at(out, brass(midi_hz(note), d + 0.06, 0.5), n_of(t))
    for note in (60, 64, 67, 72):
        add_at(out, brass(midi_hz(note), 1.75, 0.22), n_of(0.80))
    for t in (0.0, 0.80):
        n = n_of(0.5)
        boom = mul(sweep(n, 140.0, 70.0, 0.05), env_adr(n, 0.002, 0.05, tau=0.18))
        add_at(out, boom, n_of(t), 0.55)
    n = n_of(1.9)
    crash = mul(hp(noise(n, 21), 4500.0), env_adr(n, 0.002, 0.2, tau=0.6))
    add_at(out, crash, n_of(0.80), 0.22)
    rnd = random.Random(3)
    for _ in range(30):
        t = rnd.uniform(0.85, 2.4)
        add_at(out, bell(midi_hz(rnd.choice((96, 100, 103, 108))), 0.4, 0.07), n_of(t))
    out = reverb(out, wet=0.3)
    return edge_fades(normalize(remove_dc(out), -3.0), 0.001, 0.3)


def shower():
    """Running water with droplet patter; swells in, runs while the water falls, fades out."""
    n = n_of(3.7)
    rush = bp(lp(noise(n, 31), 7000.0), 1800.0, 0.35)
    hiss = hp(noise(n, 32), 5000.0)
    out = [0.8 * a + 0.12 * b for a, b in zip(rush, hiss)]
    rnd = random.Random(33)
    drop_len = n_of(0.012)
    for _ in range(900):
        f = rnd.uniform(1800.0, 5200.0)
        drop = mul(sweep(drop_len, f, f * 1.5, 0.004), env_adr(drop_len, 0.0005, 0.004, tau=0.003))
        add_at(out, drop, rnd.randrange(n - drop_len), rnd.uniform(0.05, 0.22))
    envelope = [1.0] * n
    for i in range(n):
        t = i / SR
        if t < 0.25:
            envelope[i] = math.sin(0.5 * math.pi * t / 0.25)
        elif t > 2.6:
            envelope[i] = max(0.0, math.cos(0.5 * math.pi * (t - 2.6) / 1.05))
    return edge_fades(normalize(mul(out, envelope), -6.0))


def scissor():
    """One snip: the blades slide ('shk') then meet with a bright metallic click."""
    out = [0.0] * n_of(0.2)
    n = n_of(0.05)
    slide = mul(bp(noise(n, 41), 6000.0, 1.2), env_adr(n, 0.03, 0.01))
    add_at(out, slide, 0, 0.35)
    n = n_of(0.15)
    ring = partials(n, 2310.0, [(1.0, 1.0, 0.03), (1.69, 0.7, 0.025), (2.64, 0.5, 0.02),
                                (3.55, 0.3, 0.015)])
    click = mul(hp(noise(n, 42), 3000.0), env_adr(n, 0.0003, 0.01, tau=0.003))
    add_at(out, mul([0.5 * a + b for a, b in zip(ring, click)], env_adr(n, 0.0003, 0.03)),
           n_of(0.045))
    return edge_fades(normalize(out, -5.0), 0.001, 0.02)


def spray():
    """An aerosol 'pssshh' with a soft puff at the start."""
    n = n_of(0.9)
    hiss = [0.7 * a + 0.5 * b for a, b in zip(hp(noise(n, 51), 2800.0), bp(noise(n, 52), 6500.0, 0.8))]
    out = mul(hiss, env_adr(n, 0.025, 0.3))
    m = n_of(0.08)
    puff = mul(lp(noise(m, 53), 900.0), env_adr(m, 0.003, 0.04, tau=0.025))
    add_at(out, puff, 0, 0.8)
    return edge_fades(normalize(out, -6.0))


def pointer_poof():
    """A soft, airy 'poof' for the pointer hint, gentle enough to repeat every 1.5 s. Its
    puff of air sits in the mids, where a phone's speaker gives it out."""
    n = n_of(0.42)
    air = mul(bp(noise(n, 61), 1300.0, 0.6), env_adr(n, 0.012, 0.1, tau=0.09))
    whoomp = mul(sweep(n, 900.0, 420.0, 0.06), env_adr(n, 0.004, 0.1, tau=0.07))
    ding = mul(partials(n, 1760.0, [(1.0, 1.0, 0.12), (2.0, 0.2, 0.05)]), env_adr(n, 0.004, 0.1))
    out = [a + 0.35 * b + 0.12 * c for a, b, c in zip(air, whoomp, ding)]
    return edge_fades(normalize(remove_dc(out), -9.0), 0.001, 0.05)


def pour():
    """Lotion running out of a tipped bottle: a thick trickle with glugs rising in pitch as
    the bottle empties, 1.6 s, the last half second dying away."""
    n = n_of(1.6)
    trickle = bp(lp(noise(n, 121), 3200.0), 1100.0, 0.8)
    out = scale(trickle, 0.35)
    rnd = random.Random(122)
    t = 0.02
    while t < 1.45:
        length = n_of(rnd.uniform(0.04, 0.08))
        f = 420.0 + 500.0 * t / 1.45 + rnd.uniform(-60.0, 60.0)
        glug = mul(sweep(length, f, f * 1.9, 0.03), env_adr(length, 0.004, 0.02))
        add_at(out, glug, n_of(t), rnd.uniform(0.5, 1.0))
        t += rnd.uniform(0.07, 0.13)
    envelope = [1.0] * n
    for i in range(n):
        s = i / SR
        if s < 0.08:
            envelope[i] = s / 0.08
        elif s > 1.1:
            envelope[i] = max(0.0, math.cos(0.5 * math.pi * (s - 1.1) / 0.5))
    return edge_fades(normalize(hp(mul(out, envelope), 250.0), -6.0))


# ---------------------------------------------------------------- loops

FOLD = 0.25  # seconds of noise folded over at the loop seam


def looped_noise(seconds, seed, shape):
    """Noise shaped by shape(samples) and folded into a seamless loop of the given length."""
    n = n_of(seconds)
    warm = n_of(0.1)
    raw = shape(noise(n + n_of(FOLD) + warm, seed))[warm:]
    return crossfade_loop(raw, n)


def periodic(n, freq_parts):
    """Steady tones [(Hz, amp)]; every Hz must fit a whole number of cycles into n samples."""
    out = [0.0] * n
    for f, amp in freq_parts:
        cycles = round(f * n / SR)
        step = TAU * cycles / n
        for i in range(n):
            out[i] += amp * math.sin(step * i)
    return out


def strokes(n, per_loop, sharpness, floor):
    """The back-and-forth swell of a rubbing hand, per_loop strokes in the loop."""
    return [floor + (1.0 - floor) * abs(math.sin(math.pi * per_loop * i / n)) ** sharpness
            for i in range(n)]


def finish_loop(x, peak_db):
    return rotate_to_zero(normalize(remove_dc(x), peak_db))


def hair_dryer():
    """Blown air over a steady motor hum and fan whine, 2 s loop."""
    n = n_of(2.0)
    air = looped_noise(2.0, 71, lambda x: [0.8 * a + 0.35 * b for a, b in
                                           zip(lp(x, 1400.0), bp(x, 420.0, 0.8))])
    hum = periodic(n, [(110.0, 0.05), (220.0, 0.08), (330.0, 0.03), (662.0, 0.05),
                       (1324.0, 0.025), (1986.0, 0.01)])
    wobble = periodic(n, [(3.0, 0.04)])
    out = [a * (1.0 + w) + h for a, h, w in zip(air, hum, wobble)]
    return finish_loop(out, -8.0)


def trimmer():
    """An electric clipper's buzz: a 130 Hz drone heard through its upper harmonics, as a
    phone's speaker plays it, with blade rattle, 1 s loop."""
    n = n_of(1.0)
    drone = periodic(n, [(130.0 * k, 0.9 / k ** 0.8) for k in range(3, 40)])
    chatter = [max(0.0, math.sin(TAU * 130.0 * i / SR)) ** 6 for i in range(n)]
    rattle = looped_noise(1.0, 81, lambda x: bp(x, 4200.0, 1.0))
    whine = periodic(n, [(2600.0, 0.05), (5200.0, 0.015)])
    sway = periodic(n, [(4.0, 0.06)])
    out = [0.45 * d * (1.0 + s) + 0.6 * r * c + w
           for d, c, r, w, s in zip(drone, chatter, rattle, whine, sway)]
    return finish_loop(out, -12.0)


def squelches(n, per_second, seed, low, high, gain):
    """Little wet bubble sounds (rising chirps) scattered round a loop of n samples."""
    out = [0.0] * n
    rnd = random.Random(seed)
    for _ in range(int(per_second * n / SR)):
        length = n_of(rnd.uniform(0.015, 0.045))
        f = rnd.uniform(low, high)
        chirp = mul(sweep(length, f, f * 2.2, 0.02), env_adr(length, 0.003, 0.006))
        add_at(out, chirp, rnd.randrange(n), gain * rnd.uniform(0.3, 1.0), wrap=True)
    return out


def rub(seconds, seed, band, q, stroke_count, sharpness, floor, wet_rate, wet_range, wet_gain,
        peak_db):
    n = n_of(seconds)
    friction = looped_noise(seconds, seed, lambda x: bp(x, band, q))
    swell = strokes(n, stroke_count, sharpness, floor)
    wet = squelches(n, wet_rate, seed + 1, wet_range[0], wet_range[1], wet_gain)
    return finish_loop([f * s + w * s for f, s, w in zip(friction, swell, wet)], peak_db)


def shampoo_rubbing():
    """Fingers working lather into hair: squishy and bubbly, four strokes per 2 s loop."""
    return rub(2.0, 91, 1400.0, 0.7, 4, 1.5, 0.25, 28, (450.0, 1300.0), 0.5, -8.0)


def soap_rubbing():
    """Conditioner smoothed in: slipperier and softer than the shampoo, five strokes per loop."""
    return rub(2.0, 101, 900.0, 0.9, 5, 1.2, 0.3, 12, (300.0, 800.0), 0.35, -9.0)


def towel_rub():
    """A towel rubbed on wet hair: the soft scrub of terry cloth, each of the six strokes
    per 2 s loop a swish of mid-band friction with the dull rustle of the fabric under it
    and a scatter of fibre crackle, and little hiss on top."""
    n = n_of(2.0)
    cloth = looped_noise(2.0, 111, lambda x: lp([0.75 * a + 0.45 * b for a, b in
                                                 zip(bp(x, 1500.0, 0.9), bp(x, 650.0, 1.1))], 4500.0))
    swell = strokes(n, 6, 1.6, 0.1)
    fibres = [0.0] * n
    rnd = random.Random(112)
    for _ in range(260):
        length = n_of(rnd.uniform(0.002, 0.006))
        crack = mul(bp(noise(length, rnd.randrange(1 << 30)), rnd.uniform(1800.0, 3500.0), 1.5),
                    env_adr(length, 0.0005, 0.002))
        add_at(fibres, crack, rnd.randrange(n), rnd.uniform(0.1, 0.35), wrap=True)
    return finish_loop([c * s + f * s for c, s, f in zip(cloth, swell, fibres)], -9.0)
