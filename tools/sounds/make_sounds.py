#!/usr/bin/env python3
"""Writes the game's small sound effects to content/sounds as 16-bit mono WAV files.

The clips are synthesised (tones with envelopes), so the output is the same on every run:
  python3 tools/sounds/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sounds")


def tone(freqs, seconds, volume=0.5, attack=0.005, decay=6.0, shape="sine"):
    """A sum of partials with a fast attack and exponential decay."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        s = 0.0
        for k, f in enumerate(freqs):
            phase = 2 * math.pi * f * t
            v = math.sin(phase) if shape == "sine" else (1.0 if math.sin(phase) >= 0 else -1.0) * 0.4
            s += v / (k + 1)
        out.append(volume * env * s / max(1, len(freqs)))
    return out


def sweep(f0, f1, seconds, volume=0.5, decay=4.0):
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / n)
        phase += 2 * math.pi * f / RATE
        out.append(volume * min(1.0, t / 0.005) * math.exp(-decay * t) * math.sin(phase))
    return out


def concat(*parts, gap=0.0):
    out = []
    for p in parts:
        out += p + [0.0] * int(RATE * gap)
    return out


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
    print("wrote", os.path.normpath(path), len(samples), "samples")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("click", tone([1800, 3600], 0.06, volume=0.6, decay=60))
    write("pick", sweep(500, 900, 0.12, volume=0.6, decay=20))
    write("add-coins", concat(tone([1568, 3136], 0.07, decay=30), tone([2093, 4186], 0.1, decay=25)))
    write("coins", concat(*[tone([1760 + 220 * k, 3520], 0.06, decay=35) for k in range(4)], gap=0.02))
    write("win", concat(tone([523], 0.14, decay=6), tone([659], 0.14, decay=6), tone([784], 0.14, decay=6),
                        tone([1047, 523], 0.45, decay=4)))


if __name__ == "__main__":
    main()
