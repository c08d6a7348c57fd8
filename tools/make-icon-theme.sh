#!/usr/bin/env bash
# Assembles the icon theme "NumixTvr" in icons/NumixTvr from the Numix icon
# theme as Debian installs it (numix-icon-theme), plus one icon of the Papirus
# theme (papirus-icon-theme). Only the icons the program asks for by name are
# taken, so the result stays small and is committed: building and running
# Narrix never needs either package.
#
# Every name gets two scalable SVGs: a small design (Numix's 16 px drawing,
# used up to 23 px: menus, buttons) and a large one (Numix's 48/64/32 px
# drawing, used from 24 px: navigation list, cork cards, tree icons).
# Names the source lacks are served by the closest icon under the wanted name
# (see MAPPED below); names that cannot be served at all are listed in LICENSE.
#
# Re-runnable: the output folder is rebuilt from scratch each time.
#   tools/make-icon-theme.sh            # writes icons/NumixTvr
#   NUMIX=/path PAPIRUS=/path tools/make-icon-theme.sh
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
NUMIX=${NUMIX:-/usr/share/icons/Numix}
PAPIRUS=${PAPIRUS:-/usr/share/icons/Papirus}
OUT="$ROOT/icons/NumixTvr"
FUNCTIONS="$ROOT/src/core/base/functions.cpp"

for d in "$NUMIX" "$PAPIRUS"; do
    if [ ! -d "$d" ]; then
        echo "missing icon theme folder $d (apt-get install numix-icon-theme papirus-icon-theme)" >&2
        exit 1
    fi
done

# --- the names the program asks for ------------------------------------------

# Icons offered as custom item icons: the word list inside customIcons().
custom_names() {
    sed -n '/^QStringList customIcons()/,/split(/p' "$FUNCTIONS" |
        grep -o '"[^"]*"' | tr -d '"' | tr ' ' '\n' | grep -v '^$'
}

# Theme icon names behind themeIcon(key): the second string of each pair.
theme_icon_names() {
    sed -n '/^QString themeIconName(/,/^}/p' "$FUNCTIONS" |
        grep -o 'QStringLiteral("[^"]*")}' | sed 's/QStringLiteral("\(.*\)")}/\1/'
}

# Names used by menus, actions, panels, dialogs and views.
ui_names() {
    cat <<'EOF'
applications-debugging
document-open folder-recent document-save document-save-as window-close
document-import document-export application-exit
edit-cut edit-copy edit-paste edit-delete edit-rename edit-clear
format-text-bold format-text-italic format-text-strikethrough format-text-none
preferences-system preferences-desktop-theme configure history-view gnome-settings
arrow-up arrow-down arrow-left arrow-right merge split
system-help stock_view-details folder-copy folder-new folder
view-list view-list-tree view-text view-cards view-outline view-fullscreen view-refresh
set-target split-vertical split-horizontal split-close
list-add list-remove go-up go-right document-new stock_yes dialog-no dialog-warning
tools-check-spelling document-print-preview
text-plain text-x-generic text-x-markdown text-x-tex text-x-opml+xml text-html
application-pdf application-epub+zip application-vnd.oasis.opendocument.text
application-vnd.openxmlformats-officedocument.wordprocessingml.document
EOF
}

# A few common names beyond those, so that small additions to the interface
# find an icon without regenerating the theme.
extra_names() {
    cat <<'EOF'
go-next go-previous go-down go-home go-first go-last
edit-undo edit-redo edit-find edit-find-replace edit-select-all
document-close document-properties document-print document-revert folder-open
help-about help-contents dialog-information dialog-error dialog-question
zoom-in zoom-out zoom-original view-restore view-grid view-list-details view-preview
tab-close tab-new window-new insert-image insert-link insert-text
x-office-document text-x-opml
EOF
}

# Wanted name -> icon that serves it when the source theme has no icon of that
# name. "papirus:" takes the icon from Papirus (its stylesheet colour fixed).
MAPPED=(
    "general=text-x-texinfo"               # book information: a document with an info mark
    "summary=view-pim-journal"             # a note pad of lines
    "outline=view-table-of-contents-ltr"   # a list of headings
    "separator=insert-horizontal-rule"
    "view-text=format-justify-left"        # lines of text
    "view-cards=view-grid"                 # a grid of cards
    "view-card=view-grid"
    "view-outline=view-list-details"       # rows of a table
    "split-vertical=view-split-left-right" # panes side by side
    "split-horizontal=view-split-top-bottom" # panes one above the other
    "split-close=view-right-close"
    "set-target=papirus:crosshairs"
)

mapped_source() {
    local want=$1 m
    for m in "${MAPPED[@]}"; do
        if [ "${m%%=*}" = "$want" ]; then
            echo "${m#*=}"
            return 0
        fi
    done
    return 1
}

# --- finding source files ----------------------------------------------------

# Prints "context path" of the best existing Numix drawing of a name for a tier.
# Panel and animation folders hold tray glyphs and spinners, never wanted here.
numix_file() {
    local name=$1 tier=$2 order s f ctx
    if [ "$tier" = small ]; then order="16 22 24 32 48 64"; else order="48 64 32 24 22 16"; fi
    for s in $order scalable; do
        for f in "$NUMIX/$s"/*/"$name.svg"; do
            [ -e "$f" ] || continue          # also skips dangling links
            ctx=$(basename "$(dirname "$f")")
            case "$ctx" in panel | animations) continue ;; esac
            echo "$ctx $f"
            return 0
        done
    done
    return 1
}

papirus_file() {
    local name=$1 tier=$2 order s f ctx
    if [ "$tier" = small ]; then order="16x16 22x22 24x24 48x48 64x64"; else order="48x48 64x64 24x24 22x22 16x16"; fi
    for s in $order; do
        for f in "$PAPIRUS/$s"/*/"$name.svg"; do
            [ -e "$f" ] || continue
            echo "$(basename "$(dirname "$f")") $f"
            return 0
        done
    done
    return 1
}

# Papirus draws monochrome icons in "currentColor" from an embedded style
# sheet, which Qt's SVG renderer does not apply: write the colour in.
fix_papirus_colours() {
    perl -0pe 's{<style.*?</style>\s*}{}s; s{<defs>\s*</defs>\s*}{}s;
               s{currentColor}{#268bd2}g; s{ class="ColorScheme-[A-Za-z]*"}{}g' "$1"
}

# --- assembling ---------------------------------------------------------------

rm -rf "$OUT"
mkdir -p "$OUT"
declare -A contexts=()
served=() mapped_used=() unserved=()

install_icon() {   # want source-spec
    local want=$1 spec=$2 tier dir hit ctx f
    for tier in small large; do
        if [[ $spec == papirus:* ]]; then
            hit=$(papirus_file "${spec#papirus:}" "$tier") || return 1
        else
            hit=$(numix_file "$spec" "$tier") || return 1
        fi
        ctx=${hit%% *} f=${hit#* }
        if [ "$tier" = small ]; then dir=16x16; else dir=256x256; fi
        # Icons the program also loads by file path live in actions.
        case "$want" in view-text | view-cards | view-outline | set-target) ctx=actions ;; esac
        mkdir -p "$OUT/$dir/$ctx"
        if [[ $spec == papirus:* ]]; then
            fix_papirus_colours "$f" >"$OUT/$dir/$ctx/$want.svg"
        else
            cp -L "$f" "$OUT/$dir/$ctx/$want.svg"
        fi
        contexts[$ctx]=1
    done
}

mapfile -t wanted < <({ custom_names; theme_icon_names; ui_names | tr ' ' '\n'; extra_names | tr ' ' '\n'; } |
    grep -v '^$' | sort -u)
if [ "$(custom_names | wc -l)" -lt 100 ]; then
    echo "could not read the custom icon list from $FUNCTIONS" >&2
    exit 1
fi

for want in "${wanted[@]}"; do
    if numix_file "$want" large >/dev/null; then
        install_icon "$want" "$want"
        served+=("$want")
    elif src=$(mapped_source "$want") && install_icon "$want" "$src"; then
        mapped_used+=("$want <- ${src/papirus:/Papirus }")
    else
        unserved+=("$want")
    fi
done

# --- index.theme ----------------------------------------------------------------

context_title() {
    case "$1" in
    actions) echo Actions ;; apps) echo Applications ;; categories) echo Categories ;;
    devices) echo Devices ;; emblems) echo Emblems ;; emotes) echo Emotes ;;
    mimetypes) echo MimeTypes ;; places) echo Places ;; status | notifications) echo Status ;;
    *) echo Actions ;;
    esac
}

mapfile -t ctxs < <(printf '%s\n' "${!contexts[@]}" | sort)
dirs=()
for c in "${ctxs[@]}"; do dirs+=("16x16/$c"); done
for c in "${ctxs[@]}"; do dirs+=("256x256/$c"); done
{
    echo "[Icon Theme]"
    echo "Name=NumixTvr"
    echo "Comment=Icons of Narrix, taken from the Numix icon theme"
    echo "Inherits=hicolor"
    echo "Example=folder"
    echo "Directories=$(IFS=,; echo "${dirs[*]}")"
    for c in "${ctxs[@]}"; do
        printf '\n[16x16/%s]\nSize=16\nContext=%s\nType=Scalable\nMinSize=8\nMaxSize=23\n' "$c" "$(context_title "$c")"
    done
    for c in "${ctxs[@]}"; do
        printf '\n[256x256/%s]\nSize=256\nContext=%s\nType=Scalable\nMinSize=24\nMaxSize=1024\n' "$c" "$(context_title "$c")"
    done
} >"$OUT/index.theme"

# --- licence record -------------------------------------------------------------

numix_version=$(dpkg-query -W -f='${Version}' numix-icon-theme 2>/dev/null || echo unknown)
papirus_version=$(dpkg-query -W -f='${Version}' papirus-icon-theme 2>/dev/null || echo unknown)
{
    cat <<EOF
NumixTvr icon theme of Narrix
=============================

The icons in this folder are copied, unchanged unless said below, from two
freely licensed icon themes as packaged by Debian. They are assembled by
tools/make-icon-theme.sh; the files 16x16/*/NAME.svg and 256x256/*/NAME.svg
are the small and large drawings of the icon NAME.

Numix icon theme (Debian package numix-icon-theme, version $numix_version)
  Upstream: the Numix Project, https://github.com/numixproject/numix-icon-theme
  Copyright 2013 Satyajit Sahoo <satyajit.happy@gmail.com> and the Numix Project
  License: GPL-3+ (GNU General Public License, version 3 or any later version)
  Used for: every icon except the one named below.

Papirus icon theme (Debian package papirus-icon-theme, version $papirus_version)
  Upstream: https://github.com/PapirusDevelopmentTeam/papirus-icon-theme
  Copyright 2016-2017 Alexey Varfolomeev <varlesh@gmail.com>,
            2016-2017 Sergei Eremenko <finalitik@gmail.com>,
            2016-2017 Papirus Development Team
  License: GPL-3 (GNU General Public License, version 3)
  Used for: set-target (Papirus "crosshairs"), modified by the Narrix
  developers: the colour that Papirus takes from an embedded style sheet is
  written into the drawing (#268bd2) and the style sheet removed.

Both licences allow the combination; this theme as a whole is therefore
distributed under the GNU General Public License, version 3. Its full text is
in the file COPYING beside this one. The SVG files are their own source form.

Names served by another icon of the same theme, copied under the wanted name
(wanted <- source):
EOF
    for m in "${mapped_used[@]}"; do echo "  $m"; done
    echo
    echo "Names that could not be served at all:"
    if [ ${#unserved[@]} -eq 0 ]; then echo "  (none)"; fi
    for u in "${unserved[@]}"; do echo "  $u"; done
} >"$OUT/LICENSE"
cp /usr/share/common-licenses/GPL-3 "$OUT/COPYING"

echo "NumixTvr: ${#served[@]} icons from Numix, ${#mapped_used[@]} mapped, ${#unserved[@]} unserved," \
    "$(du -sh "$OUT" | cut -f1) in $OUT"
if [ ${#unserved[@]} -gt 0 ]; then printf 'unserved: %s\n' "${unserved[*]}"; fi
