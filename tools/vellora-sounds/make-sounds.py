#!/usr/bin/env python3
"""Writes the game's sounds: one WAV file a clip (16-bit mono, 44,100 Hz) and index.json (name -> file, kind).

Every clip is made from its name alone, so a build writes the same bytes each time: soft tones of one key (C
major pentatonic) from one palette, 5 ms fades on effects and voices, the peak at -3 dBFS. Music is a loop whose
last sample leads into its first (notes that ring past the end go on at the start), so it joins without a click.

The names come from data/audio/sounds.json ("effects", "music") and from the clips of the content packs named
under "voicePacks" (data/art/packs/<pack>/index.json). Usage: make-sounds.py --data DATA_DIR --out OUT_DIR.
Exit 1 for an input that cannot be read, 2 for a usage error.
"""
import argparse
import hashlib
import json
import math
import os
import random
import re
import sys
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)
FADE = int(0.005 * RATE)
# C major pentatonic, as semitones above C.
PENTATONIC = [0, 2, 4, 7, 9]
# Partial strengths of the two timbres: a soft bell for effects and music, a rounder one for voices.
BELL = [(1, 1.0), (2, 0.3), (3, 0.08)]
VOWEL = [(1, 1.0), (2, 0.5), (3, 0.3), (4, 0.12)]


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def pentatonic(degree, octave):
    """The degree-th note of the scale counted up from C of `octave` (MIDI octave numbering)."""
    return 12 * (octave + 1 + degree // len(PENTATONIC)) + PENTATONIC[degree % len(PENTATONIC)]


def rng_for(name):
    return random.Random(int.from_bytes(hashlib.sha256(name.encode("utf-8")).digest()[:8], "big"))


def add_note(buffer, start, note, seconds, amplitude, decay, partials=BELL, attack=0.008, vibrato=0.0, wrap=False):
    """Adds a plucked tone: a short linear attack, then an exponential decay."""
    count = int(seconds * RATE)
    omega = 2 * math.pi * midi_hz(note) / RATE
    rise = max(1, int(attack * RATE))
    size = len(buffer)
    for i in range(count):
        t = i / RATE
        envelope = (i / rise if i < rise else 1.0) * math.exp(-decay * t)
        phase = omega * i + (vibrato * math.sin(2 * math.pi * 5.0 * t) if vibrato else 0.0)
        value = amplitude * envelope * sum(strength * math.sin(k * phase) for k, strength in partials)
        at = start + i
        if wrap:
            buffer[at % size] += value
        elif at < size:
            buffer[at] += value


def add_pad(buffer, start, notes, seconds, amplitude):
    """Adds a held chord that swells in and out over `seconds` (a raised-sine window), wrapping round the loop."""
    count = int(seconds * RATE)
    size = len(buffer)
    omegas = [2 * math.pi * midi_hz(n) / RATE for n in notes]
    for i in range(count):
        envelope = amplitude * math.sin(math.pi * i / count) ** 2
        value = sum(math.sin(w * i) + 0.15 * math.sin(2 * w * i) for w in omegas)
        buffer[(start + i) % size] += envelope * value


def effect(name):
    rng = rng_for(name)
    notes = rng.randint(1, 4)
    step = rng.uniform(0.05, 0.12)
    ring = rng.uniform(0.15, 0.5)
    seconds = min(1.5, step * (notes - 1) + ring)
    buffer = [0.0] * int(seconds * RATE)
    degree = rng.randint(0, 6)
    rising = rng.random() < 0.7
    for n in range(notes):
        add_note(buffer, int(n * step * RATE), pentatonic(degree, 5), ring, 1.0, 6.0 / ring)
        degree += rng.randint(1, 2) if rising else -rng.randint(1, 2)
        degree = max(0, degree)
    return buffer


def voice(name):
    rng = rng_for(name)
    syllables = rng.randint(3, 7)
    lengths = [rng.uniform(0.12, 0.22) for _ in range(syllables)]
    gap = 0.04
    seconds = min(2.0, max(0.5, sum(lengths) + gap * syllables))
    buffer = [0.0] * int(seconds * RATE)
    at = 0.0
    for length in lengths:
        if at + length > seconds:
            break
        add_note(buffer, int(at * RATE), pentatonic(rng.randint(0, 6), 3), length, 1.0, 3.0, VOWEL, attack=0.03,
                 vibrato=0.02)
        at += length + gap
    return buffer


# I - vi - IV - V in C, voiced around middle C.
CHORDS = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]]


def music(name):
    rng = rng_for(name)
    beat = 0.5  # 120 beats a minute, four to a bar
    bars = rng.choice([10, 12, 14, 16])  # 20 to 32 seconds
    size = int(bars * 4 * beat * RATE)
    buffer = [0.0] * size
    for bar in range(bars):
        start = int(bar * 4 * beat * RATE)
        chord = CHORDS[bar % len(CHORDS)]
        add_pad(buffer, start, chord, 4 * beat * 1.25, 0.12)
        for b in (0, 2):
            add_note(buffer, start + int(b * beat * RATE), chord[0] - 12, 0.9, 0.35, 3.0, wrap=True)
        degree = rng.randint(3, 8)
        for b in range(4):
            if rng.random() < 0.7:
                add_note(buffer, start + int(b * beat * RATE), pentatonic(degree, 5), 0.8, 0.3, 4.0, wrap=True)
            degree = max(0, min(10, degree + rng.choice([-2, -1, 1, 2])))
    return buffer


def finish(buffer, fades):
    top = max(abs(v) for v in buffer) or 1.0
    scale = PEAK / top
    out = [v * scale for v in buffer]
    if fades:
        edge = min(FADE, len(out) // 2)
        for i in range(edge):
            out[i] *= i / edge
            out[-1 - i] *= i / edge
    return out


def write_wav(path, samples):
    frames = bytearray()
    for v in samples:
        frames += int(round(max(-1.0, min(1.0, v)) * 32767)).to_bytes(2, "little", signed=True)
    temporary = path + ".tmp"
    with wave.open(temporary, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))
    os.replace(temporary, path)


def file_name(name):
    return re.sub(r"[^A-Za-z0-9_-]", "-", name) + ".wav"


def read_json(path):
    try:
        with open(path, encoding="utf-8") as opened:
            return json.load(opened)
    except (OSError, ValueError) as error:
        raise SystemExit(f"make-sounds: cannot read {path}: {error}") from None


def names_by_kind(data_dir):
    listed = read_json(os.path.join(data_dir, "audio", "sounds.json"))
    kinds = {}
    try:
        for name in listed["effects"]:
            kinds[name] = "effect"
        for name in listed["music"]:
            kinds[name] = "music"
        for pack in listed["voicePacks"]:
            index = os.path.join(data_dir, "art", "packs", pack, "index.json")
            for key, entry in read_json(index)["entries"].items():
                if "clip" in entry:
                    kinds[entry["clip"]] = "voice"
    except (KeyError, TypeError, AttributeError) as error:
        raise SystemExit(f"make-sounds: a sound list is not laid out as expected: {error!r}") from None
    return kinds


MAKERS = {"effect": (effect, True), "voice": (voice, True), "music": (music, False)}


def main():
    parser = argparse.ArgumentParser(description="Writes the game's sounds and their index.")
    parser.add_argument("--data", required=True, help="the game's data folder")
    parser.add_argument("--out", required=True, help="the folder to write the WAV files and index.json into")
    args = parser.parse_args()
    kinds = names_by_kind(args.data)
    os.makedirs(args.out, exist_ok=True)
    index = {}
    for name, kind in sorted(kinds.items()):
        make, fades = MAKERS[kind]
        write_wav(os.path.join(args.out, file_name(name)), finish(make(name), fades))
        index[name] = {"file": file_name(name), "kind": kind}
    temporary = os.path.join(args.out, "index.json.tmp")
    with open(temporary, "w", encoding="utf-8") as out:
        json.dump({"clips": index}, out, indent=2, sort_keys=True)
        out.write("\n")
    os.replace(temporary, os.path.join(args.out, "index.json"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
