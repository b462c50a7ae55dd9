#!/usr/bin/env bash
# Builds the preset, engine and interface tests with ThreadSanitizer (build-tsan/)
# and runs the tests in which the audio thread, the category scan, the message
# thread (and the download thread) work on the preset library or the kernel at the
# same time, those in which another thread automates parameters while controls
# and editors are shown, refreshed, opened and closed, and those in which a host's
# own thread makes, restores, saves and deletes instances while the message thread
# runs their timers. Any report fails the run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARDIVO_TSAN_BUILD_DIR:-$root/build-tsan}"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARDIVO_SANITIZE_THREAD=ON -DTARDIVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target preset_tests engine_tests ui_tests

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$build/tests/presets/preset_tests" --gtest_filter="${TARDIVO_TSAN_FILTER:-PresetThreads.*:CategoryScan.*:PresetManagerTest.TheCategoryScan*:PresetManagerTest.Destroying*:PackDownload*:BrowserDownload.*}"
"$build/tests/engine/engine_tests" --gtest_filter="${TARDIVO_TSAN_ENGINE_FILTER:-*Threads.*}"
"$build/tests/ui/ui_tests" --gtest_filter="${TARDIVO_TSAN_UI_FILTER:-SliderThreads.*:SwitchThreads.*:DoubleSliderThreads.*:MeterThreads.*:PadThreads.*:CurveSequencerThreads.*:KitThreads.*:KitViewThreads.*:KitViewsThreads.*:GranularTest.TakesTheNewestList*:SampleViewThreads.*:TimeStretchEditor.OpensAndClosesWhileAnotherThreadAutomates:TimeStretchEditor.TheFilterBandIsGreyedWhileSlowDownIsOff*:UndoHistory.AutomationFromAnotherThread*}"
