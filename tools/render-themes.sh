#!/usr/bin/env bash
# Generates the background pictures of the distraction-free editor's themes
# (resources/backgrounds/spacedreams.jpg and dusk.jpg) procedurally. The
# outputs are committed, so neither a build nor a run needs these tools; the
# theme files themselves (resources/themes/*.theme) are written by hand.
#
# Needs ImageMagick 6 (convert-im6.q16). Re-runnable: the random textures use
# fixed seeds, so a run reproduces the committed files.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BG="$ROOT/resources/backgrounds"
IM=convert-im6.q16
W=1920 H=1080

if ! command -v "$IM" >/dev/null; then
    echo "missing $IM (apt-get install imagemagick)" >&2
    exit 1
fi
mkdir -p "$BG"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# --- spacedreams: a violet nebula over a field of stars -------------------------
# The nebula is a plasma fractal, blurred and mapped through a dark-to-violet
# ramp; a second, finer plasma lights some of it in teal. Stars are the few
# brightest pixels of white noise, some of them given a soft glow.
"$IM" -size 480x270 -seed 42 plasma:fractal -colorspace Gray -blur 0x6 -auto-level \
    -sigmoidal-contrast 6,55% -resize ${W}x${H}\! \
    \( -size 1x256 gradient:'#03030a'-'#2b1f5c' \) -clut "$tmp/nebula.png"
"$IM" -size 480x270 -seed 9 plasma:fractal -colorspace Gray -blur 0x4 -auto-level \
    -sigmoidal-contrast 10,75% -resize ${W}x${H}\! \
    \( -size 1x256 gradient:'#000000'-'#1d5a66' \) -clut "$tmp/glow.png"
"$IM" -size ${W}x${H} xc: -seed 5 +noise Random -channel G -separate +channel -threshold 99.93% \
    -fx "u*(0.35+0.65*rand())" "$tmp/stars.png"
"$IM" "$tmp/stars.png" -blur 0x1.2 -auto-level -level 0,60% "$tmp/halo.png"
"$IM" "$tmp/nebula.png" "$tmp/glow.png" -compose Screen -composite \
    "$tmp/halo.png" -compose Screen -composite \
    "$tmp/stars.png" -compose Screen -composite \
    -strip -quality 88 "$BG/spacedreams.jpg"

# --- dusk: an evening sky, deep blue at the top to a warm haze at the horizon ---
"$IM" -size ${W}x${H} gradient:'#16213e'-'#c97b63' \
    \( -size 480x270 -seed 21 plasma:fractal -colorspace Gray -blur 0x10 -auto-level \
       -resize ${W}x${H}\! \) -compose SoftLight -composite \
    -strip -quality 88 "$BG/dusk.jpg"

ls -l "$BG/spacedreams.jpg" "$BG/dusk.jpg"
