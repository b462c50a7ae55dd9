#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, builds, and runs every
# test under a virtual X display (the window tests need one; the rest do not).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARDIVO_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
"$root/scripts/configure.sh"

jobs="$(nproc)"
"$root/scripts/with-display.sh" \
    ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" "$@"
