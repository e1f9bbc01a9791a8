#!/usr/bin/env bash
# Draws the program icon (pilotsmith.ico) and converts the main window's picture for the
# Windows resources (community_site.bmp, from the Qt windows' PNG). Needs imagemagick.
set -euo pipefail
cd "$(dirname "$0")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A dart-shaped ship over a ringed planet on a night-blue tile.
convert -size 256x256 xc:none \
    -fill '#16223f' -draw 'roundrectangle 8,8 247,247 40,40' \
    -fill '#f4f6ff' -draw 'point 40,60 point 70,200 point 200,40 point 120,30 point 215,120 point 30,150' \
    -fill '#e8973a' -draw 'circle 170,176 170,232' \
    -fill '#c46f1c' -draw 'rectangle 114,170 226,180' \
    -stroke '#f2c27a' -strokewidth 8 -fill none -draw 'ellipse 170,176 92,22 0,360' \
    -stroke none -fill '#dfe7ff' -draw 'polygon 36,170 196,66 120,136 150,150' \
    -fill '#7fb2ff' -draw 'polygon 36,170 120,136 150,150' \
    "$work/icon-256.png"
for size in 16 20 24 32 40 48 64; do
    convert "$work/icon-256.png" -resize "${size}x${size}" "$work/icon-$size.png"
done
convert "$work"/icon-16.png "$work"/icon-20.png "$work"/icon-24.png "$work"/icon-32.png \
    "$work"/icon-40.png "$work"/icon-48.png "$work"/icon-64.png "$work"/icon-256.png pilotsmith.ico

# Windows resources take a bitmap; the picture's transparency goes onto the window colour.
convert ../../qt/images/community_site.png -background '#f0f0f0' -flatten -type TrueColor \
    BMP3:community_site.bmp
