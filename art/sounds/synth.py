#!/usr/bin/env python3
"""Synthesises the five game sounds into 16-bit mono WAV files: synth.py OUT_DIR.

moved      a soft wooden knock
movedWarn  a brighter knock with a short ring, for a check
beep       a small tick
over       a gentle closing chord
time       a clock's bell

Every sound is levelled to the same loudness (the RMS of its loudest 50 ms), kept under the same
peak, and faded in and out so that neither end clicks.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
LOUDNESS_DB = -16.0     # RMS of the loudest 50 ms
PEAK_DB = -1.0
FADE_IN_S = 0.003
FADE_OUT_S = 0.03
PAD_S = 0.002


def partials(duration, tones, noise=None, seed=1):
    """Damped sines (frequency Hz, amplitude, decay time s) plus an optional noise burst
    (amplitude, decay time s, smoothing 0..1 where higher is darker)."""
    n = int(duration * RATE)
    out = [0.0] * n
    for freq, amp, tau in tones:
        w = 2 * math.pi * freq / RATE
        for i in range(n):
            out[i] += amp * math.exp(-i / (tau * RATE)) * math.sin(w * i)
    if noise:
        amp, tau, smooth = noise
        rnd = random.Random(seed)
        low = 0.0
        for i in range(n):
            low += (1 - smooth) * (rnd.uniform(-1, 1) - low)
            out[i] += amp * math.exp(-i / (tau * RATE)) * low
    return out


def knock(base, brightness, duration, seed):
    # A block of wood: a few inharmonic modes, the higher ones dying first, and the thump of
    # the strike, darker for a softer knock.
    ratios = [(1.0, 1.0, 0.045), (2.32, 0.55, 0.028), (4.25, 0.30 * brightness, 0.016),
              (6.8, 0.18 * brightness, 0.010)]
    tones = [(base * r, a, t) for r, a, t in ratios]
    smoothing = 0.9 - 0.25 * brightness
    return partials(duration, tones, noise=(0.5 + 0.2 * brightness, 0.006, smoothing), seed=seed)


def moved():
    return knock(210.0, 0.5, 0.22, 3)


def moved_warn():
    sound = knock(330.0, 1.5, 0.34, 5)
    ring = partials(0.34, [(1318.5, 0.16, 0.09), (1975.5, 0.08, 0.06)])
    return [a + b for a, b in zip(sound, ring)]


def beep():
    return partials(0.1, [(2100.0, 1.0, 0.022), (3150.0, 0.3, 0.012)], noise=(0.3, 0.002, 0.2), seed=9)


def over():
    # A soft major chord, struck from the bottom note up, that fades slowly.
    notes = [196.0, 246.94, 293.66, 392.0]
    n = int(1.5 * RATE)
    out = [0.0] * n
    for k, freq in enumerate(notes):
        start = int(k * 0.045 * RATE)
        voice = partials(1.5 - k * 0.045, [(freq, 1.0, 0.55), (freq * 2, 0.35, 0.3),
                                           (freq * 3, 0.12, 0.18)])
        attack = int(0.012 * RATE)
        for i, v in enumerate(voice):
            out[start + i] += v * min(1.0, i / attack)
    return out


def time_bell():
    # A small bell: its partials are not harmonic, which is what makes it ring like metal.
    f = 1046.5
    ratios = [(0.5, 0.5, 0.9), (1.0, 1.0, 0.7), (1.183, 0.55, 0.5), (1.506, 0.4, 0.4),
              (2.0, 0.3, 0.3), (2.514, 0.22, 0.22), (3.01, 0.12, 0.15)]
    strike = partials(1.3, [(f * r, a, t) for r, a, t in ratios], noise=(0.3, 0.003, 0.3), seed=11)
    n = int(1.3 * RATE)
    out = [0.0] * n
    for start in (0, int(0.6 * RATE)):       # two strokes of the bell
        for i, v in enumerate(strike):
            if start + i < n:
                out[start + i] += v
    return out


def loudness(samples):
    window = int(0.05 * RATE)
    best = 0.0
    acc = sum(s * s for s in samples[:window])
    best = acc
    for i in range(window, len(samples)):
        acc += samples[i] ** 2 - samples[i - window] ** 2
        best = max(best, acc)
    return math.sqrt(max(best, 1e-12) / window)


def finish(samples):
    fade_in = int(FADE_IN_S * RATE)
    fade_out = int(FADE_OUT_S * RATE)
    n = len(samples)
    for i in range(fade_in):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    for i in range(fade_out):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    gain = 10 ** (LOUDNESS_DB / 20) / loudness(samples)
    peak = max(abs(s) for s in samples) * gain
    limit = 10 ** (PEAK_DB / 20)
    if peak > limit:
        gain *= limit / peak
    # A moment of true silence at each end, so the first and last milliseconds are quiet.
    pad = [0.0] * int(PAD_S * RATE)
    return pad + [s * gain for s in samples] + pad


def write(path, samples):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767)))
                               for s in samples))


SOUNDS = {"moved": moved, "movedWarn": moved_warn, "beep": beep, "over": over, "time": time_bell}


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = finish(make())
        if "-v" in sys.argv:
            peak = 20 * math.log10(max(abs(s) for s in samples))
            print(f"{name}: peak {peak:.1f} dB, loudness {20 * math.log10(loudness(samples)):.1f} dB")
        write(os.path.join(out_dir, name + ".wav"), samples)


if __name__ == "__main__":
    main()
