#!/usr/bin/env bash
# Renders Narrix's own art: the SVG drawings in art/ become the window icon
# (icons/Tavrin) and the interface images (tavrin/psdIcons), and the cork-board
# backgrounds (resources/backgrounds) are generated procedurally. The outputs
# are committed, so neither a build nor a run needs these tools.
#
# Needs rsvg-convert (librsvg2-bin) and ImageMagick 6 (convert-im6.q16,
# montage-im6.q16). Re-runnable; the random textures use fixed seeds, so a
# run reproduces the committed files.
#   tools/render-art.sh                 # render everything
#   tools/render-art.sh --sheet FILE    # also write a contact sheet to FILE
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
ART="$ROOT/art"
ICONS="$ROOT/icons/Tavrin"
PSD="$ROOT/tavrin/psdIcons"
BG="$ROOT/resources/backgrounds"
IM=convert-im6.q16

sheet=""
if [ "${1:-}" = "--sheet" ]; then
    sheet=${2:?"--sheet needs a file name"}
fi

for tool in rsvg-convert "$IM" montage-im6.q16; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool (apt-get install librsvg2-bin imagemagick)" >&2
        exit 1
    fi
done
mkdir -p "$ICONS" "$PSD" "$BG"

# svg NAME WIDTH HEIGHT OUT: render art/NAME.svg into a PNG of that size.
svg() {
    rsvg-convert -w "$2" -h "$3" "$ART/$1.svg" -o "$4"
}

# The look of a disabled button: no colour, lighter, half transparent.
disabled() {
    "$IM" "$1" -modulate 115,0 -channel A -evaluate multiply 0.5 +channel -strip "PNG32:$2"
}

# --- window icon -----------------------------------------------------------------
# 16 and 32 come from a drawing aligned to the pixel grid at those sizes.
for s in 16 32; do svg icon-small "$s" "$s" "$ICONS/icon-${s}px.png"; done
for s in 64 128 256 512; do svg icon "$s" "$s" "$ICONS/icon-${s}px.png"; done

# --- interface images --------------------------------------------------------------
for n in folder file plusicon minus addfile addfolder \
    folderOpen folderRecent folderCreate addLevel addWordCount; do
    svg "$n" 64 64 "$PSD/$n.png"
done
disabled "$PSD/addLevel.png" "$PSD/addLevelDisabled.png"
disabled "$PSD/addWordCount.png" "$PSD/addWordCountDisabled.png"
svg narrix 256 227 "$PSD/narrix.png"          # mark alone, for dark panels
svg narrixLogo 459 120 "$PSD/narrixLogo.png"  # mark and word mark, for the welcome page
svg Narrix2 200 276 "$PSD/Narrix2.png"        # tall logo of the about box (shown at 100 x 138)

# --- cork-board backgrounds ------------------------------------------------------------
W=1024 H=768

# Writing desk: four planks of wood. Fine grain is noise stretched along the
# planks; the growth rings are a sine across them, bent by slow noise that each
# plank reads at another offset, so that planks meet at staggered butt joints.
"$IM" \
    \( -seed 7 -size 48x$H xc: +noise Random -channel G -separate +channel -blur 0x1 -auto-level \
        -resize ${W}x${H}\! \) \
    \( -seed 11 -size 24x48 xc: +noise Random -channel G -separate +channel -virtual-pixel tile \
        -blur 0x1.5 -auto-level -filter cubic -resize ${W}x${H}\! \) \
    -virtual-pixel tile \
    -fx 'plank=floor(j/192); warp=v.p{i+plank*331,j};
         ring=0.5+0.5*sin(j*0.05 + warp*10 + plank*1.9);
         fac=0.92+0.08*sin(plank*2.3+1);
         fac*(0.45*ring*ring + 0.55*u)' \
    -auto-level -set colorspace sRGB -type TrueColor \
    \( -size 1x256 gradient:'#52321b'-'#a8754a' \) -clut \
    -fill '#2a170b' -draw "rectangle 0,191 $W,192" -draw "rectangle 0,383 $W,384" \
    -draw "rectangle 0,575 $W,576" \
    -draw "rectangle 692,193 693,382" -draw "rectangle 361,385 362,574" -draw "rectangle 30,577 31,$H" \
    -fill '#b9875a' -draw "line 0,193 $W,193" -draw "line 0,385 $W,385" -draw "line 0,577 $W,577" \
    -strip -quality 85 "$BG/writingdesk.jpg"

# Cork: fine granules modulated by larger patches.
"$IM" -seed 23 -size ${W}x${H} xc: +noise Random -channel G -separate +channel -blur 0x0.9 -auto-level \
    \( -seed 29 -size ${W}x${H} xc: +noise Random -channel G -separate +channel -blur 0x5 -auto-level \) \
    -compose multiply -composite -auto-level -sigmoidal-contrast 4,45% \
    -set colorspace sRGB -type TrueColor \( -size 1x256 gradient:'#7a4a25'-'#e6bb85' \) -clut \
    -strip -quality 85 "$BG/cork.jpg"

# Paper: a quiet cream texture.
"$IM" -seed 31 -size ${W}x${H} xc: +noise Random -channel G -separate +channel -blur 0x0.7 -auto-level \
    \( -seed 37 -size 256x192 xc: +noise Random -channel G -separate +channel -blur 0x6 -auto-level \
        -resize ${W}x${H}\! \) \
    -compose blend -define compose:args=35 -composite -auto-level \
    -set colorspace sRGB -type TrueColor \( -size 1x256 gradient:'#e7dcc6'-'#f8f2e4' \) -clut \
    -strip -quality 85 "$BG/paper.jpg"

# --- contact sheet ------------------------------------------------------------------------
if [ -n "$sheet" ]; then
    montage-im6.q16 -label '%t' -pointsize 10 -geometry 128x128+8+8 -tile 8x -background '#d8d8d8' \
        "$ICONS"/icon-*px.png "$PSD"/*.png "$BG"/*.jpg "$sheet"
    echo "contact sheet: $sheet"
fi
echo "rendered art into icons/Tavrin, tavrin/psdIcons and resources/backgrounds"
