"""A small synthesiser. A sound is a list of samples between -1 and 1."""

import array
import math
import random
import subprocess
from functools import lru_cache

RATE = 32000
TAU = 2 * math.pi


def hertz(note):
    """The pitch of a MIDI note number."""
    return 440 * 2 ** ((note - 69) / 12)


def shaped(samples, attack=0.003, decay=0.0, release=0.02):
    """Applies a linear attack and release (seconds) and an exponential decay (per second)."""
    count, rise, fall = len(samples), attack * RATE, release * RATE
    return [value * min(1, i / rise, (count - i) / fall) * math.exp(-decay * i / RATE) for i, value in enumerate(samples)]


def partials(note, seconds, table):
    """Sums sines given as (frequency ratio, gain, decay per second)."""
    out = [0.0] * int(seconds * RATE)
    for ratio, gain, decay in table:
        step, fade = TAU * hertz(note) * ratio / RATE, -decay / RATE
        if step < math.pi:
            out = [value + gain * math.sin(step * i) * math.exp(fade * i) for i, value in enumerate(out)]
    return out


@lru_cache(None)
def bell(note, seconds=1.2):
    table = ((1, 1, 3), (2, 0.25, 5), (4, 0.18, 9), (5.4, 0.05, 18))
    return shaped(partials(note, seconds + 0.25, table), release=0.25)


@lru_cache(None)
def harp(note, seconds=0.8):
    return shaped(partials(note, seconds + 0.2, [(n, n ** -1.6, 2 + n * 1.6) for n in range(1, 7)]), release=0.2)


@lru_cache(None)
def strings(note, seconds):
    table = [(n * detune, 0.4 * n ** -1.5, 0) for n in range(1, 6) for detune in (0.997, 1.003)]
    return shaped(partials(note, seconds + 0.5, table), attack=0.45, release=0.6)


@lru_cache(None)
def horn(note, seconds):
    table = [(n * detune, 0.45 * n ** -1.15, 0.3 * n) for n in range(1, 8) for detune in (0.998, 1.002)]
    return shaped(partials(note, seconds + 0.06, table), attack=0.025, release=0.09)


@lru_cache(None)
def flute(note, seconds):
    step = TAU * hertz(note) / RATE
    phases = (step * i + 0.6 * min(1, i / RATE * 2) * math.sin(TAU * 5.2 * i / RATE) for i in range(int((seconds + 0.1) * RATE)))
    return shaped([math.sin(p) + 0.22 * math.sin(2 * p) + 0.08 * math.sin(3 * p) for p in phases], 0.05, 0.5, 0.16)


@lru_cache(None)
def bass(note, seconds):
    return shaped(partials(note, seconds, ((1, 1, 1), (2, 0.5, 2.5), (3, 0.25, 5), (4, 0.1, 8))), 0.006, release=0.05)


def sweep(start, end, seconds, decay=8, grit=0.0):
    """A tone that glides between two frequencies; `grit` roughens it with overtones."""
    count, phase, out = int(seconds * RATE), 0.0, []
    for i in range(count):
        phase += TAU * start * (end / start) ** (i / count) / RATE
        out.append(math.sin(phase + grit * math.sin(phase * 1.5)))
    return shaped(out, decay=decay)


def noise(start, end, seconds, decay=10, attack=0.002):
    """Noise through a band-pass filter that glides between two frequencies."""
    source, count, low, band, out = random.Random(start), int(seconds * RATE), 0.0, 0.0, []
    for i in range(count):
        tuning = min(1.1, TAU * start * (end / start) ** (i / count) / RATE)
        low += tuning * band
        band += tuning * (source.uniform(-1, 1) - low - 0.7 * band)
        out.append(band)
    return shaped(normalised(out, 1), attack, decay)


def add(track, sound, at=0.0, gain=1.0):
    """Mixes a sound into a track, which grows to hold it."""
    start = int(at * RATE)
    end = start + len(sound)
    track.extend([0.0] * (end - len(track)))
    track[start:end] = [a + b * gain for a, b in zip(track[start:end], sound)]


def layer(*sounds):
    """Mixes sounds, each given alone or as (sound, start in seconds, gain)."""
    track = []
    for sound in sounds:
        add(track, *(sound if isinstance(sound, tuple) else (sound,)))
    return track


def run(instrument, notes, step, seconds=0.5):
    """Plays notes one after another."""
    return layer(*((instrument(note, seconds), i * step, 0.6) for i, note in enumerate(notes)))


def reverberated(dry, amount, tail=1.5, room=1.0):
    dry = dry + [0.0] * int(tail * RATE)
    out = list(dry)
    for seconds in (0.0437, 0.0613, 0.0797, 0.1133):
        delay = int(seconds * room * RATE)
        feedback, echo, damped = 0.004 ** (seconds * room / tail), [0.0] * delay, 0.0
        for i in range(len(dry) - delay):
            damped += 0.5 * (dry[i] + echo[i] * feedback - damped)
            echo.append(damped)
        add(out, echo, 0, amount / 2)
    return out


def looped(track, seconds):
    """Folds whatever rings past the end back onto the start, so that the loop has no seam."""
    count = int(seconds * RATE)
    loop = track[:count]
    add(loop, track[count:2 * count])
    return loop


def normalised(samples, peak):
    gain = peak / max(map(abs, samples))
    return [value * gain for value in samples]


def encode(file, channels, peak):
    samples = normalised([value for frame in zip(*channels) for value in frame], peak)
    file.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["oggenc", "--quiet", "--raw", f"--raw-chan={len(channels)}", f"--raw-rate={RATE}", "--quality=2",
                    "--serial=1", f"--output={file}", "-"],
                   input=array.array("h", (int(value * 32767) for value in samples)).tobytes(), check=True)
