#!/usr/bin/env bash
# Configures the project into build/ (Release, Ninja) and builds it: the targets given as
# arguments, or everything (tests and benchmarks included) when none are given.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARDIVO_BUILD_DIR:-$root/build}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ "$#" -gt 0 ]; then
    cmake --build "$build" --target "$@"
else
    cmake --build "$build"
fi
