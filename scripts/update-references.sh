#!/usr/bin/env bash
# Refreshes the reference pictures in tests/reference after an intended change
# to a drawing: builds, then runs the tests with TARDIVO_UPDATE_REFERENCES=1 so
# that every snapshot comparison writes its drawing as the new reference.
# Look at each changed picture (git diff --stat tests/reference) before committing.
# Extra arguments go to ctest, e.g. -R Snapshots to refresh only some.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARDIVO_BUILD_DIR:-$root/build}"

"$root/scripts/configure.sh"
TARDIVO_UPDATE_REFERENCES=1 "$root/scripts/with-display.sh" \
    ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
