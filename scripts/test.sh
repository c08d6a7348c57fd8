#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite; ends with CTest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${NARRIX_TEST_BUILD_DIR:-$root/build-tests}
"$root/scripts/setup.sh" test
"$root/scripts/build.sh" "$dir" RelWithDebInfo
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
