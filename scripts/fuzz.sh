#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and LeakSanitizer
# (build-fuzz/) and runs each for a bounded time on a copy of its seed corpus:
# the host state restore and the preset / pack description reader. Any crash,
# leak or out-of-range value fails the run. TARDIVO_FUZZ_SECONDS sets the time
# per target (default 60). The same build then runs the editor's open-and-close
# test, with another thread automating parameters, the views' tests in which
# grains and samples arrive from other threads while editors open and close, and
# the sample view zoomed and painted after its loader went, under
# AddressSanitizer, and the engine's tests, where a conversion of a float beyond
# an integer's range is also an error.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARDIVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${TARDIVO_FUZZ_SECONDS:-60}"

"$root/scripts/setup.sh"
flags="-fsanitize=fuzzer-no-link,address,float-cast-overflow -fno-sanitize-recover=float-cast-overflow -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DTARDIVO_BUILD_FUZZERS=ON -DTARDIVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target tardivo_StateFuzzer tardivo_PresetFuzzer ui_tests engine_tests

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME/Documents"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1 ${ASAN_OPTIONS:-}"

for target in State Preset; do
    corpus="$work/corpus-$target"
    mkdir -p "$corpus"
    lower="$(echo "$target" | tr '[:upper:]' '[:lower:]')"
    cp "$root/tests/presets/fuzz/corpus/$lower/"* "$corpus/"
    echo "fuzz: $target for ${seconds}s"
    status=0
    "$build/tests/presets/fuzz/tardivo_${target}Fuzzer" "$corpus" \
        -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$work/" >"$work/$target.log" 2>&1 || status=$?
    tail -n 40 "$work/$target.log"
    if [ "$status" -ne 0 ]; then
        mkdir -p "$build/artifacts"
        cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* "$build/artifacts/" 2>/dev/null || true
        echo "fuzz: $target failed; inputs kept in $build/artifacts" >&2
        exit 1
    fi
done
echo "fuzz: no crash, no leak"

echo "address sanitizer: editors opened and closed under automation, grains and samples from other threads, a view that outlives its loader"
"$build/tests/ui/ui_tests" --gtest_filter="TimeStretchEditor.OpensAndClosesWhileAnotherThreadAutomates:TimeStretchEditor.AReopenedEditorKeepsItsSizeAndPage:KitViewsThreads.*:SampleViewThreads.*:SampleViewFileDropTest.*:SampleViewGestureTest.AViewThatOutlivesItsLoaderZoomsAndPaintsAFlatLine:GranularTest.*"

echo "address sanitizer and float conversions: the engine"
"$build/tests/engine/engine_tests"
