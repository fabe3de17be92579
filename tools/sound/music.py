"""The music: each piece is a chord for every bar, a tune, and a manner of accompaniment."""

from dataclasses import dataclass
from typing import Callable

from synth import add, bass, bell, flute, harp, horn, layer, looped, noise, reverberated, strings, sweep

SEMITONES = {"C": 0, "C#": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "Bb": 10, "B": 11}


@dataclass
class Piece:
    tempo: int
    chords: str
    tune: str  # Eight quavers a bar: a note, "-" to hold it, or "." for a rest.
    leads: tuple[Callable, ...]  # The tune is played through once by each.
    drums: str = "........"  # k: kick, s: snare, h: hat.
    driving: bool = False


PIECES = {
    "title": Piece(84, "Bm G D A Bm G Em A",
                   "F#5 - - B5 A5 - F#5 - | G5 - - - D5 - E5 - | F#5 - - A5 D6 - C#6 - | A5 - - - - - E5 - |"
                   "F#5 - - B5 C#6 - D6 - | E6 - D6 - B5 - - - | G5 - B5 - E6 - D6 - | C#6 - - - A5 - - .", (bell, flute)),
    "lobby": Piece(96, "F C Dm Am Bb F Gm C",
                   "A5 - C6 - A5 G5 F5 - | G5 - - E5 C5 - - . | D5 F5 A5 - D6 - C6 - | A5 - - - E5 - - . |"
                   "F5 - Bb5 - D6 - C6 Bb5 | A5 - F5 - C6 - - . | Bb5 A5 G5 - D5 - F5 - | G5 - - - E5 - - .",
                   (flute, bell), "k.h..kh."),
    "menu": Piece(108, "G Em C D G Bm C D",
                  "B4 D5 G5 - . F#5 G5 A5 | B5 - G5 - E5 - . . | E5 G5 C6 - B5 - G5 - | A5 - - F#5 D5 - . . |"
                  "B4 D5 G5 - . A5 B5 - | D6 - B5 - F#5 - . . | G5 - E5 G5 C6 - B5 - | A5 - F#5 - D5 - . .",
                  (harp, bell), "k.hhs.h."),
    "battle": Piece(148, "Em C D Bm Em C Am B",
                    "E5 - - B4 E5 F#5 G5 - | G5 - - E5 G5 - C6 - | A5 - - F#5 D5 - A5 - | B5 - - - F#5 - - . |"
                    "E5 - G5 - B5 - A5 G5 | C6 - - B5 G5 - E5 - | A5 - B5 - C6 - A5 - | B5 - - - F#5 - Eb5 -",
                    (horn, flute, horn), "khshkksh", True),
    "boss": Piece(160, "Dm Dm Eb Dm Bb Gm Eb A",
                  "D4 - - D4 F4 - A4 - | G#4 - A4 - F4 - D4 - | Eb4 - - G4 Bb4 - Eb5 - | D5 - - - A4 - - . |"
                  "D5 - - F5 - - D5 - | Bb4 - - D5 - - G5 - | G5 - F5 - Eb5 - Bb4 - | C#5 - - - E5 - A4 -",
                  (horn, harp, horn), "kkshkkss", True),
    "story": Piece(72, "Am F C G Dm Am F E",
                   "E5 - - - A5 - B5 - | C6 - - - A5 - - . | G5 - - - E5 - G5 - | D5 - - - - - . . |"
                   "F5 - - - A5 - D6 - | C6 - B5 - A5 - E5 - | F5 - - - A5 - C6 - | B5 - - - G#5 - - .", (harp, flute)),
    "victory": Piece(120, "C F Dm G", "G5 - E5 G5 C6 - - . | A5 - F5 A5 C6 - - . | D6 - C6 - A5 - F5 - | G5 - B5 - D6 - - .",
                     (bell, flute), "k.h.s.hh"),
    "defeat": Piece(60, "Am Dm F E", "E5 - - - C5 - - - | D5 - - - A4 - - - | C5 - - - A4 - F4 - | G#4 - - - B4 - - .", (harp,)),
}


def triad(name):
    minor = name.endswith("m")
    root = 48 + SEMITONES[name.removesuffix("m")]
    return root, root + (3 if minor else 4), root + 7


def notes(tune):
    """Yields (first quaver, MIDI note, length in quavers)."""
    steps = tune.replace("|", " ").split()
    for index, step in enumerate(steps):
        if step in "-.":
            continue
        length = 1
        while steps[index + length:index + length + 1] == ["-"]:
            length += 1
        yield index, SEMITONES[step[:-1]] + 12 * (int(step[-1]) + 1), length


def render(piece):
    """The left and right channels of a seamless loop."""
    quaver, chords = 30 / piece.tempo, piece.chords.split()
    kit = {"k": sweep(130, 38, 0.2, 14), "s": layer(noise(2600, 1800, 0.16, 22), (sweep(220, 160, 0.1, 25), 0, 0.4)),
           "h": [value * 0.3 for value in noise(7000, 7000, 0.05, 70)]}
    centre, pad, figure = [], [], []
    for bar, chord in enumerate(chords * len(piece.leads)):
        start, (root, third, fifth) = bar * 8 * quaver, triad(chord)
        for note in (root, fifth, third + 12):
            add(pad, strings(note, 8 * quaver), start, 0.17)
        for step, note in enumerate((root, fifth, root + 12, third + 12, fifth + 12, third + 12, root + 12, fifth)):
            at = start + step * quaver
            add(figure, harp(note + (12 if piece.driving else 0), 2 * quaver), at, 0.1 if step % 2 else 0.14)
            if piece.driving or step % 4 == 0:
                add(centre, bass(root - 12, quaver * (0.9 if piece.driving else 3.8)), at, 0.26)
            if piece.drums[step] in kit:
                add(centre, kit[piece.drums[step]], at, 0.45 if piece.driving else 0.16)
    lead = []
    for verse, instrument in enumerate(piece.leads):
        for step, note, length in notes(piece.tune):
            add(lead, instrument(note, length * quaver), (verse * len(chords) * 8 + step) * quaver, 0.27)
    seconds = len(piece.leads) * len(chords) * 8 * quaver
    return [looped(layer(centre, reverberated(layer(lead, (pad, 0, 2 - side), (figure, 0, side)), 0.3, 2, room)), seconds)
            for side, room in ((1.3, 1.0), (0.7, 1.17))]
