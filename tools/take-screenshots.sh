#!/usr/bin/env bash
# Takes the screenshots of the README: starts a built narrix in a virtual
# display on a copy of the demo project, with a fresh home folder, shows each
# page and captures it, and writes small PNGs. Builds nothing.
#
#   tools/take-screenshots.sh path/to/narrix [output-folder]
#
# The output folder defaults to docs/screenshots. NARRIX_SCREENSHOT_LANG picks
# the interface language (for example fr_FR.UTF-8; default C.UTF-8, English).
# Needs xvfb-run, xdotool, imagemagick and python3; optipng when present.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
width=1280 height=800 shown=900   # screen size, and the width of the PNGs

if [ "${1:-}" = "--inside" ]; then
  inside=1
  shift
else
  inside=0
fi
[ $# -ge 1 ] || { echo "usage: $0 path/to/narrix [output-folder]" >&2; exit 2; }
program="$(realpath "$1")"
out="$(realpath -m "${2:-$root/docs/screenshots}")"
[ -x "$program" ] || { echo "$program is not a program" >&2; exit 2; }

if [ "$inside" = 0 ]; then
  for tool in xvfb-run xdotool import convert python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
  done
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  # Nothing of the user's own settings, recent files or themes shows.
  mkdir -p "$work/home" "$work/runtime" "$out"
  chmod 700 "$work/runtime"
  lang="${NARRIX_SCREENSHOT_LANG:-C.UTF-8}"
  language="${lang%%.*}"
  env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
      LANG="$lang" LC_ALL="$lang" LANGUAGE="${language%%_*}" NARRIX_SCREENSHOT_WORK="$work" \
      xvfb-run -a -s "-screen 0 ${width}x${height}x24" "$0" --inside "$program" "$out"
  echo "Screenshots in $out"
  exit 0
fi

# ------------------------------------------------------------- in the display
work="$NARRIX_SCREENSHOT_WORK"
demo="$root/sample-projects/The Salt Archive.tvr"
pid=""

# A copy of the demo project that opens on the given page (the window's
# "lastTab") with the given outline items open in the editor.
project() { # name lastTab openIndexes...
  local name="$1" tab="$2"
  shift 2
  python3 - "$demo" "$work/$name.tvr" "$tab" "$@" <<'EOF'
import json, sys, zipfile
source, target, tab, opened = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w") as zout:
    for info in zin.infolist():
        data = zin.read(info)
        if info.filename == "settings.txt":
            settings = json.loads(data)
            settings["lastTab"] = tab
            # The editor's own form: split state, the IDs of the tabs, the second pane.
            settings["openIndexes"] = [0, opened, None] if opened else [""]
            data = json.dumps(settings, indent=4, sort_keys=True).encode()
        zout.writestr(info, data)
EOF
  printf '%s\n' "$work/$name.tvr"
}

# Adds a month of generated writing history and goals to a project copy.
withHistory() { # project
  python3 - "$1" <<'EOF'
import datetime, random, sys, zipfile
path = sys.argv[1]
rng = random.Random(5)
today = datetime.date.today()
lines = ["# Narrix writing history 1",
         "goal\tproject\t60000\t%s" % (today + datetime.timedelta(days=75)).isoformat(),
         "goal\tdaily\t800", "goal\tsession\t400"]
for back in range(30, -1, -1):
    day = today - datetime.timedelta(days=back)
    if back > 0 and rng.random() < 0.2:
        continue
    for session in range(rng.choice((1, 1, 2))):
        start = datetime.datetime.combine(day, datetime.time(8 + 10 * session, rng.randrange(60)))
        active = rng.randrange(1200, 5400)
        end = start + datetime.timedelta(seconds=active + rng.randrange(600))
        added, removed = rng.randrange(250, 1300), rng.randrange(10, 260)
        pasted = rng.choice((0, 0, 0, 0, rng.randrange(200, 900)))
        lines.append("session\t%s+00:00\t%s+00:00\t%d\t%d\t%d\t%d" % (start.isoformat(), end.isoformat(), active, added, removed, pasted))
        lines.append("text\t%d\t%d" % (rng.choice((3, 4, 5, 7, 8, 9)), added - removed + pasted))
with zipfile.ZipFile(path, "a") as z:
    z.writestr("history.txt", "\n".join(lines) + "\n")
EOF
}

start() { # [project]
  "$program" "$@" >>"$work/narrix.log" 2>&1 &
  pid=$!
  local window=""
  for _ in $(seq 60); do
    window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || { echo "narrix showed no window; its output:" >&2; cat "$work/narrix.log" >&2; exit 1; }
  # No window manager here: the window is placed and sized by hand.
  xdotool windowmove "$window" 0 0 windowsize "$window" "$width" "$height" windowfocus "$window"
  sleep 4 # laid out, painted, the project read
  mainWindow="$window"
}

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

click() { # x y, in the 1280×800 screen
  xdotool mousemove "$1" "$2" click 1
  sleep 2
}

# The newest window of the program that is not the main window (a dialog).
dialogWindow() {
  xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$mainWindow" | tail -n 1
}

key() { # keys...
  xdotool windowfocus "$mainWindow" key --delay 150 "$@"
  sleep 2
}

shot() { # name
  local name="$1"
  import -window root "$work/$name.png"
  # 256 colours: a third of the size, no difference a reader sees.
  convert "$work/$name.png" -resize "${shown}x" -strip -colors 256 -define png:compression-level=9 "PNG8:$out/$name.png"
  if command -v optipng >/dev/null; then optipng -quiet -o2 "$out/$name.png"; fi
  echo "  $name.png"
}

# Tabs of the main window, in the order of its navigation list.
tabOutline=5 tabEditor=6
# Items of the demo project: the folder "Low Tide" and its first scene.
folder=2 scene=3

start
shot welcome
stop

# The buttons of the side bar on the right that fold the Editor page's panels
# away and back (their places in a 1280×800 window).
sideX=1223 metadataY=562 storylineY=661

start "$(project editor "$tabEditor" "$scene")"
click "$sideX" "$metadataY"   # the metadata panel beside the text
shot editor
click "$sideX" "$metadataY"
click "$sideX" "$storylineY"  # the storyline below it
shot storyline
click "$sideX" "$storylineY"
key F6
# The compile window with its preview: the button "Preview" at its top right.
dialog="$(dialogWindow)"
if [ -n "$dialog" ]; then
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  click $((X + WIDTH - 141)) $((Y + 21))
  sleep 2
fi
shot compile
stop

# Full screen is a window of its own: shown last, the program then quits.
start "$(project fullscreen "$tabEditor" "$scene")"
key F11
shot fullscreen
stop

start "$(project cork "$tabEditor" "$folder")"
shot corkboard
stop

start "$(project outline "$tabOutline")"
shot outline
stop

# The writing statistics over a month of history, the status bar behind.
statistics="$(project statistics "$tabEditor" "$scene")"
withHistory "$statistics"
start "$statistics"
key ctrl+shift+h
dialog="$(dialogWindow)"
[ -n "$dialog" ] && xdotool windowmove "$dialog" 330 40
sleep 1
shot statistics
stop
