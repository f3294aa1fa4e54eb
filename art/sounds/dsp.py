"""Tiny sound kit in plain Python: oscillators, noise, filters, envelopes, reverb, WAV output.

Every buffer is a list of floats in -1..1 at 44100 Hz. Random sources are seeded so the
same script always writes the same files.
"""
import array
import math
import random
import wave

SR = 44100
TAU = 2.0 * math.pi


def n_of(seconds):
    return int(round(seconds * SR))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db(x):
    return 10.0 ** (x / 20.0)


# ---------------------------------------------------------------- sources

def noise(n, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(n)]


def partials(n, freq, parts, vibrato=(0.0, 0.0, 0.0)):
    """Sum of sine partials [(ratio, amp, tau or None)], each with its own exponential decay.

    vibrato is (rate Hz, depth as a fraction of the frequency, onset seconds).
    """
    out = [0.0] * n
    rate, depth, onset = vibrato
    for ratio, amp, tau in parts:
        f = freq * ratio
        if f >= SR * 0.45:
            continue
        k = math.exp(-1.0 / (tau * SR)) if tau else 1.0
        g = amp
        ph = 0.0
        step = TAU * f / SR
        for i in range(n):
            if depth:
                t = i / SR
                ramp = min(1.0, t / onset) if onset else 1.0
                ph += step * (1.0 + depth * ramp * math.sin(TAU * rate * t))
            else:
                ph += step
            out[i] += g * math.sin(ph)
            g *= k
    return out


def sweep(n, f0, f1, tau):
    """Sine whose frequency glides exponentially from f0 towards f1 with time constant tau."""
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        f = f1 + (f0 - f1) * math.exp(-i / (tau * SR))
        ph += TAU * f / SR
        out[i] = math.sin(ph)
    return out


# ---------------------------------------------------------------- filters

class Biquad:
    """RBJ cookbook biquad: kinds 'lp', 'hp', 'bp' (0 dB peak)."""

    def __init__(self, kind, fc, q=0.707):
        w = TAU * fc / SR
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        if kind == "lp":
            b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
        elif kind == "hp":
            b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
        else:
            b = (alpha, 0.0, -alpha)
        a0 = 1 + alpha
        self.b = [c / a0 for c in b]
        self.a = [-2 * cw / a0, (1 - alpha) / a0]

    def run(self, x):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        x1 = x2 = y1 = y2 = 0.0
        out = [0.0] * len(x)
        for i, v in enumerate(x):
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
        return out


def lp(x, fc, q=0.707):
    return Biquad("lp", fc, q).run(x)


def hp(x, fc, q=0.707):
    return Biquad("hp", fc, q).run(x)


def bp(x, fc, q=1.0):
    return Biquad("bp", fc, q).run(x)


def reverb(x, wet=0.2, room=0.8, damp=0.3):
    """A small Schroeder room: four damped combs in parallel, two all-passes in series."""
    combs = [1557, 1617, 1491, 1422]
    out = [0.0] * len(x)
    for d in combs:
        buf = [0.0] * d
        j = 0
        store = 0.0
        for i, v in enumerate(x):
            y = buf[j]
            store = y * (1 - damp) + store * damp
            buf[j] = v + store * room
            out[i] += y
            j += 1
            if j == d:
                j = 0
    for d in (556, 225):
        buf = [0.0] * d
        j = 0
        for i, v in enumerate(out):
            y = buf[j]
            buf[j] = v + y * 0.5
            out[i] = y - v
            j += 1
            if j == d:
                j = 0
    return [a + wet * 0.25 * b for a, b in zip(x, out)]


# ---------------------------------------------------------------- envelopes and mixing

def env_adr(n, attack, release, tau=None):
    """Attack ramp, optional exponential decay, raised-cosine release over the last samples."""
    a = max(1, n_of(attack))
    r = max(1, n_of(release))
    out = [1.0] * n
    for i in range(n):
        g = 1.0
        if i < a:
            g = 0.5 - 0.5 * math.cos(math.pi * i / a)
        if tau:
            g *= math.exp(-max(0, i - a) / (tau * SR))
        if i >= n - r:
            g *= 0.5 + 0.5 * math.cos(math.pi * (i - (n - r)) / r)
        out[i] = g
    return out


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def scale(x, g):
    return [v * g for v in x]


def add_at(dst, src, start, gain=1.0, wrap=False):
    """Mixes src into dst from sample start; with wrap the overhang comes back at the start."""
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += gain * v


def normalize(x, peak_db):
    peak = max(abs(v) for v in x) or 1.0
    return scale(x, db(peak_db) / peak)


def remove_dc(x):
    mean = sum(x) / len(x)
    return [v - mean for v in x]


def edge_fades(x, fade_in=0.002, fade_out=0.01):
    a, r = n_of(fade_in), n_of(fade_out)
    y = list(x)
    for i in range(min(a, len(y))):
        y[i] *= i / a
    for i in range(min(r, len(y))):
        y[-1 - i] *= i / r
    return y


# ---------------------------------------------------------------- loops

def crossfade_loop(x, length):
    """Folds a buffer of length + F samples into a loop of length samples.

    The overhang is faded out over the first F samples while the start fades in, so the
    sample after the last one is the one the buffer really had there: no seam. Equal-power
    weights suit noise, whose two halves are unrelated.
    """
    f = len(x) - length
    y = x[:length]
    for i in range(f):
        t = (i + 0.5) / f
        y[i] = x[i] * math.sin(0.5 * math.pi * t) + x[length + i] * math.cos(0.5 * math.pi * t)
    return y


def rotate_to_zero(x):
    """Turns a seamless loop so that it starts on its quietest upward zero crossing."""
    best, best_k = None, 0
    for k in range(1, len(x)):
        if x[k - 1] < 0.0 <= x[k]:
            cost = abs(x[k]) + abs(x[k - 1])
            if best is None or cost < best:
                best, best_k = cost, k
    return x[best_k:] + x[:best_k]


def limit(x, ceiling_db, loops, look=0.001, release=0.05):
    """Holds the peaks under the ceiling with a gain that never jumps: it dips a little
    ahead of each peak and recovers over `release` seconds. A loop is limited round its
    seam, so it stays seamless."""
    ceiling = db(ceiling_db)
    n = len(x)
    ring = x[-n:] + x + x[:n] if loops else [0.0] * n + list(x) + [0.0] * n
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in ring]
    k = max(1, n_of(look))
    # The least need within k samples either side: every gain below is under every need
    # it is averaged over, so the average holds the peak too.
    low = sliding_min(need, k)
    run = [0.0]
    for v in low:
        run.append(run[-1] + v)
    m = len(low)
    gain = [(run[min(m, i + k + 1)] - run[max(0, i - k)]) / (min(m, i + k + 1) - max(0, i - k)) for i in range(m)]
    back = 1.0 - math.exp(-1.0 / (release * SR))
    g = 1.0
    for i in range(m):
        g = min(gain[i], g + (1.0 - g) * back)
        gain[i] = g
    return [v * gain[n + i] for i, v in enumerate(x)]


def sliding_min(x, k):
    """min(x[i - k .. i + k]) for every i."""
    from collections import deque
    out = [0.0] * len(x)
    window = deque()
    for j in range(len(x) + k):
        if j < len(x):
            while window and x[window[-1]] >= x[j]:
                window.pop()
            window.append(j)
        i = j - k
        if i >= 0:
            while window[0] < i - k:
                window.popleft()
            out[i] = x[window[0]]
    return out


# ---------------------------------------------------------------- output

def write_wav(path, x):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in x))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())
