#!/usr/bin/env python3
"""Synthesises the default notice sound, a soft two-tone chime, as a 16-bit mono WAV file.

Usage: make-notice-sound.py [output.wav]
The default output is resources/data/Media/UpdateNotice - Default.wav. The result is
deterministic, so running the script again reproduces the committed file byte for byte.
"""

import math
import struct
import sys
import wave
from pathlib import Path

SAMPLE_RATE = 22050
DURATION = 0.95  # seconds
PEAK = 0.55  # of full scale, leaving headroom for the two overlapping tones

# (start in seconds, fundamental in Hz): a falling major third, E6 then C6.
TONES = [(0.0, 1318.51), (0.22, 1046.50)]
# Partials of a struck bell-like tone: (frequency ratio, relative level, decay rate per second).
PARTIALS = [(1.0, 1.0, 5.0), (2.0, 0.35, 8.0), (3.0, 0.12, 12.0), (4.2, 0.05, 16.0)]
ATTACK = 0.004  # seconds of fade-in, so the tone starts without a click


def tone_sample(t: float, frequency: float) -> float:
    if t < 0.0:
        return 0.0
    attack = min(1.0, t / ATTACK)
    return attack * sum(
        level * math.exp(-decay * t) * math.sin(2.0 * math.pi * frequency * ratio * t)
        for ratio, level, decay in PARTIALS
    )


def main() -> None:
    default = Path(__file__).resolve().parent.parent / "resources/data/Media/UpdateNotice - Default.wav"
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    count = int(SAMPLE_RATE * DURATION)
    raw = [sum(tone_sample(i / SAMPLE_RATE - start, f) for start, f in TONES) for i in range(count)]
    scale = PEAK / max(abs(s) for s in raw)
    fade = int(SAMPLE_RATE * 0.05)  # the last 50 ms fade to silence
    frames = bytearray()
    for i, sample in enumerate(raw):
        gain = min(1.0, (count - 1 - i) / fade)
        frames += struct.pack("<h", round(sample * scale * gain * 32767))
    output.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(output), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(SAMPLE_RATE)
        file.writeframes(bytes(frames))


if __name__ == "__main__":
    main()
