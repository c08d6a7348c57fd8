#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehavior-
# Sanitizer) in build-fuzz/ and runs each for the given number of seconds
# (default 60) on its corpus. Seeds and regression inputs live in
# tests/fuzz/corpus/<target>/ and are only read; new inputs go to
# build-fuzz/corpus/<target>/, faults to build-fuzz/crashes/<target>/.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]
#
# FUZZ_TIMEOUT sets the seconds one input may take (default 10; more on a
# machine busy with other work, where a slow second is not a hang).
# NARRIX_FUZZ_CORE=path/to/libnarrix_core.a takes the uninstrumented rest of
# the program from an existing build instead of building it again.
# Copy an input that made a target fail into tests/fuzz/corpus/<target>/ once
# the fault is fixed, so that the test suite replays it.
set -euo pipefail

seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NARRIX_FUZZ_BUILD:-$root/build-fuzz}
jobs=${JOBS:-2}

fuzzer_works() {
    local probe
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' > "$probe/p.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
    local ok=$?
    rm -rf "$probe"
    return $ok
}

if ! command -v clang++ >/dev/null || ! fuzzer_works; then
    echo "Installing clang and its fuzzing runtime (needed only here)..."
    apt-get install -y --no-install-recommends clang "$(apt-cache search --names-only '^libclang-rt-[0-9]+-dev$' | sort -V | tail -1 | cut -d' ' -f1)"
    fuzzer_works || { echo "clang++ -fsanitize=fuzzer does not work" >&2; exit 1; }
fi

all=(metaHeader outlineFile characterFile flatFiles settingsJson pickle plotsXml worldOpml
     revisionsXml tableModelXml persoXml xmlPayload zipProject markdownLines references
     opmlImport mindMapImport markdownImport)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNARRIX_FUZZ=ON -DNARRIX_BUILD_TESTS=OFF -DNARRIX_BUILD_BENCH=OFF \
    -DNARRIX_FUZZ_CORE="${NARRIX_FUZZ_CORE:-}" >/dev/null
cmake --build "$build" -j"$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
printf '%-15s %12s %8s %s\n' target executions cov result
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t" "$build/crashes/$t" "$build/logs"
    log="$build/logs/$t.log"
    status=ok
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=4096 -max_len=65536 \
        -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1 \
        || status="FAILED (see $log)"
    last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    execs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
    cov=$(grep -oE 'cov: [0-9]+' <<<"$last" | cut -d' ' -f2 || true)
    printf '%-15s %12s %8s %s\n' "$t" "${execs:-?}" "${cov:-?}" "$status"
    [ "$status" = ok ] || failed+=("$t")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Faults found in: ${failed[*]} (inputs in $build/crashes/)" >&2
    exit 1
fi
