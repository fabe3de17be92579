#!/usr/bin/env python3
"""Draws every generated sprite into assets/. See docs/art.md."""

import cast
import grounds
import icons
import posters

if __name__ == "__main__":
    for family in (grounds, cast, posters, icons):
        family.build()
