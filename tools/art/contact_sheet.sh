#!/usr/bin/env bash
# Redraws docs/pictures/cast.png. Needs rsvg-convert and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=$(mktemp -d)
trap 'rm -r "$scratch"' EXIT

for figure in assets/content/cast/FullBody_Atlas.atlas/*.svg; do
    rsvg-convert --width 240 "$figure" --output "$scratch/$(basename "$figure" .svg).png"
done
mkdir -p docs/pictures
montage -font DejaVu-Sans -pointsize 16 -fill '#F2F4FA' -background '#1B2547' -label %t "$scratch"/*.png \
    -tile 8x -geometry +0+4 -depth 8 -strip PNG24:docs/pictures/cast.png
