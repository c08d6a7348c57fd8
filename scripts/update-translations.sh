#!/usr/bin/env bash
# Refreshes the translation sources translations/tavrin_*.ts from the code:
# new texts are added unfinished, texts gone from the code are dropped, and a
# text changed slightly keeps its old translation, marked unfinished for review.
# translations/tavrin_en.ts holds only the English plural forms ("1 word" for
# the source text "%Ln words"), the one thing English needs a catalogue for.
#
#   scripts/update-translations.sh [path/to/lupdate]
#
# Line numbers are left out of the files, so moving code does not touch them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${1:-${LUPDATE:-lupdate}}"
command -v "$lupdate" >/dev/null || { echo "lupdate not found (Debian: qttools5-dev-tools)" >&2; exit 2; }

cd "$root"
# narrix-cli's output is read by scripts and never translated: src/cli stays out.
sources=()
while IFS= read -r -d '' f; do sources+=("$f"); done \
  < <(find -H src -path src/cli -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

options=(-locations none -no-obsolete -no-ui-lines -silent -I src)
for ts in translations/tavrin_*.ts; do
  [ "$ts" = translations/tavrin_en.ts ] && continue
  "$lupdate" "${options[@]}" "${sources[@]}" -ts "$ts"
done
"$lupdate" "${options[@]}" -pluralonly -source-language en -target-language en "${sources[@]}" -ts translations/tavrin_en.ts
