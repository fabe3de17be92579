#!/usr/bin/env python3
"""Synthesises the music and effects into assets/. Give clip names to make only those. Needs oggenc."""

import sys
from pathlib import Path

from effects import EFFECTS
from music import PIECES, render
from synth import encode

ASSETS = Path(__file__).resolve().parents[2] / "assets"
QUIET_PREFIXES = ("ui_", "voice_", "step", "shield_loop", "gacha_loop")


def build(name):
    shipped = name == "music_title" or name.startswith("ui_")
    file = ASSETS / ("packaged" if shipped else "content") / "sounds" / f"{name}.ogg"
    if name in EFFECTS:
        encode(file, [EFFECTS[name]()], 0.4 if name.startswith(QUIET_PREFIXES) else 0.7)
    else:
        encode(file, render(PIECES[name.removeprefix("music_")]), 0.7)


if __name__ == "__main__":
    for clip in sys.argv[1:] or [*EFFECTS, *(f"music_{piece}" for piece in PIECES)]:
        build(clip)
