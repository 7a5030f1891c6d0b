#!/usr/bin/python3
"""Compares two renders of the same module (raw signed 16-bit stereo at
22050 Hz, as music_render writes them): are they the same tune?

- Start: the renders are first aligned by the shift (within 250 ms, in 5 ms
  steps) that best matches their 5 ms loudness envelopes; the shift is
  reported (a player that waits before the first note delays every note).
- Loudness envelope: RMS of each 50 ms block, of each channel; the Pearson
  correlation of the two renders' envelopes (left with left, right with
  right).
- Note onsets: a 10 ms block whose energy rises above 2.5 times the mean of
  the 50 ms before it (and above a floor of -40 dB from the loudest block)
  starts a note; onsets closer than 40 ms count once. Each onset of one render
  is matched to the other's nearest within 20 ms; unmatched onsets either way
  are reported.
- Level: RMS and peak of each render.

Usage: compare_tunes.py <before.raw> <after.raw> [name]
Prints one line; exits 1 when the envelopes correlate below 0.95 or fewer than
90 % of the onsets match.
"""
import sys

import numpy as np

RATE = 22050


def channels(path):
    s = np.fromfile(path, dtype="<i2").astype(np.float64) / 32768.0
    s = s[: len(s) // 2 * 2].reshape(-1, 2)
    return s[:, 0], s[:, 1]


def block_rms(x, ms):
    n = int(RATE * ms / 1000)
    blocks = len(x) // n
    return np.sqrt(np.mean(x[: blocks * n].reshape(blocks, n) ** 2, axis=1))


def onsets(x):
    e = block_rms(x, 10) ** 2
    floor = e.max() * 1e-4
    found = []
    for i in range(5, len(e)):
        before = e[i - 5 : i].mean()
        if e[i] > floor and e[i] > 2.5 * before + 1e-12:
            t = i * 0.010
            if not found or t - found[-1] > 0.040:
                found.append(t)
    return np.array(found)


def matched(a, b, within=0.020):
    if len(a) == 0 or len(b) == 0:
        return 0
    return sum(1 for t in a if np.min(np.abs(b - t)) <= within)


def shift(b, a):
    """Frames by which `a` is late against `b` (negative: early)."""
    step = RATE * 5 // 1000
    eb = block_rms((b[0] + b[1]) / 2, 5)
    ea = block_rms((a[0] + a[1]) / 2, 5)
    n = min(len(eb), len(ea)) - 50
    best, best_k = -2.0, 0
    for k in range(-50, 51):
        x, y = eb[max(0, -k) : max(0, -k) + n], ea[max(0, k) : max(0, k) + n]
        c = np.corrcoef(x, y)[0, 1]
        if c > best:
            best, best_k = c, k
    return best_k * step


def main():
    before, after = sys.argv[1], sys.argv[2]
    name = sys.argv[3] if len(sys.argv) > 3 else after
    b, a = channels(before), channels(after)
    late = shift(b, a)
    if late > 0:
        a = tuple(c[late:] for c in a)
    elif late < 0:
        b = tuple(c[-late:] for c in b)
    n = min(len(b[0]), len(a[0]))
    corr = []
    for cb, ca in zip(b, a):
        eb, ea = block_rms(cb[:n], 50), block_rms(ca[:n], 50)
        corr.append(float(np.corrcoef(eb, ea)[0, 1]))
    mb, ma = (b[0][:n] + b[1][:n]) / 2, (a[0][:n] + a[1][:n]) / 2
    ob, oa = onsets(mb), onsets(ma)
    hit_b, hit_a = matched(ob, oa), matched(oa, ob)
    share = min(hit_b / max(len(ob), 1), hit_a / max(len(oa), 1))

    def level(c):
        return np.sqrt(np.mean(c ** 2)), np.max(np.abs(c))

    rb, pb = level(np.concatenate(b)[: 2 * n])
    ra, pa = level(np.concatenate(a)[: 2 * n])
    print(
        f"{name}: {n / RATE:.0f} s, after {1000 * late / RATE:+.0f} ms, envelope correlation left {corr[0]:.3f} right {corr[1]:.3f}; "
        f"onsets {len(ob)} before, {len(oa)} after, matched within 20 ms "
        f"{hit_b}/{len(ob)} and {hit_a}/{len(oa)}; "
        f"rms {rb:.3f} -> {ra:.3f}, peak {pb:.3f} -> {pa:.3f}"
    )
    return 0 if min(corr) >= 0.95 and share >= 0.9 else 1


if __name__ == "__main__":
    sys.exit(main())
