#!/usr/bin/env bash
# Sets up, builds (Release) and starts Narrix. Arguments go to the program,
# for example a project path: scripts/run.sh sample-projects/demo.tvr
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" Release
exec "$root/build/narrix" "$@"
