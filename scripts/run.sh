#!/usr/bin/env bash
# Sets up, builds (Release) and starts Narrix. Arguments go to the program,
# for example a project path: scripts/run.sh sample-projects/demo.tvr
#
# Only what the program needs is installed and built (the window, narrix-cli,
# the translations), in build/ with the test suite and the benchmarks off;
# scripts/test.sh builds everything in build-tests/. A second start with
# nothing changed goes straight to the window: the build folder is configured
# once (Ninja re-runs CMake itself when a CMakeLists.txt changes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${NARRIX_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
if [ ! -f "$dir/build.ninja" ]; then
  echo "Configuring the build in $dir (the first time only)"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DNARRIX_BUILD_TESTS=OFF -DNARRIX_BUILD_BENCH=OFF >/dev/null
fi
status=0
cmake --build "$dir" -j "$(nproc)" --target narrix narrix-cli narrix_translations \
  | grep -v -e '^ninja: no work to do' -e 'Re-checking globbed directories' || status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || exit "$status"
exec "$dir/narrix" "$@"
