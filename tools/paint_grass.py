#!/usr/bin/env python3
"""Paints the grass points of the battle sub-stages into assets/content/stages/grass.xml.

Each field lists its points as "x y z  nx ny nz  width height  r g b", joined by ";". The points are the same on every
run, so the file changes only when this script does.
"""
import pathlib
import random

# Rectangles of ground (x from, x to, z from, z to, height), points per square unit.
FIELDS = {
    "courtyard": {"patches": [(-9.2, -5.9, -1, 25, 0, 2.2), (5.9, 10.5, -1, 25, 0, 1.8), (-5.5, -4.7, 0, 24, 0, 1.2),
                              (4.7, 5.5, 0, 24, 0, 1.2)],
                  "height": (0.35, 0.65), "tint": (0.9, 1.1)},
    "forest": {"patches": [(-11, -5.2, 0, 24, 0, 2.0), (5.2, 9.5, 0, 24, 0, 1.8), (-5.2, 5.2, 0, 24, 0, 0.35)],
               "height": (0.3, 0.6), "tint": (0.85, 1.1)},
    "ruins": {"patches": [(-10.5, -6.4, 0, 24, -0.4, 1.6), (6.4, 9.5, 0, 24, -0.4, 1.6)],
              "height": (0.3, 0.55), "tint": (0.85, 1.05)},
}

SETTINGS = {
    # topTint, bottomTint
    "courtyard": ("#8FE0B0", "#1B4650"),
    "forest": ("#B8F08A", "#1E5A44"),
    "ruins": ("#C8A0FF", "#2A2060"),
}


def points(name, field):
    generator = random.Random(name)
    found = []
    for x0, x1, z0, z1, y, density in field["patches"]:
        for _ in range(int((x1 - x0) * (z1 - z0) * density)):
            x, z = generator.uniform(x0, x1), generator.uniform(z0, z1)
            width = generator.uniform(0.1, 0.16)
            height = generator.uniform(*field["height"])
            tint = generator.uniform(*field["tint"])
            found.append(f"{x:.2f} {y:.2f} {z:.2f} 0 1 0 {width:.2f} {height:.2f} {tint:.2f} {tint:.2f} {tint:.2f}")
    return found


def main():
    lines = ["<!-- Written by tools/paint_grass.py. The grass of the battle sub-stages: its program, its look and its"
             " painted points. -->", "<assets>",
             '  <ComputeShaderAsset address="GrassCompute" program="grass"/>',
             '  <MaterialAsset address="GrassMaterial" shader="Grass"/>']
    for name, field in FIELDS.items():
        top, bottom = SETTINGS[name]
        painted = points(name, field)
        lines.append(f'  <SO_GrassSettings address="GrassSettings_{name}" shaderToUse="GrassCompute"'
                     f' materialToUse="GrassMaterial" bladeRadius="0.22" bladeForwardAmount="0.3"'
                     f' allowedBladesPerVertex="2" allowedSegmentsPerBlade="2" MaxHeight="0.9" MaxWidth="0.2"'
                     f' windSpeed="8" windStrength="0.04" topTint="{top}" bottomTint="{bottom}"'
                     f' minFadeDistance="34" maxDrawDistance="60"/>')
        lines.append(f'  <object address="Grass_{name}">')
        lines.append(f'    <GrassComputeScript currentPresets="GrassSettings_{name}" maxBufferSize="{len(painted) * 15}"')
        lines.append('                        grassData="' + ";".join(painted) + '"/>')
        lines.append("  </object>")
    lines.append("</assets>")
    path = pathlib.Path(__file__).resolve().parent.parent / "assets/content/stages/grass.xml"
    path.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
