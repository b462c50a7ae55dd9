#!/usr/bin/env bash
# Runs a command under the tests' virtual X display: a fresh Xvfb on a free display
# number, gone when the command ends. -noreset keeps the server as it is when its last
# client leaves: by default Xvfb resets then, and a client that connects during the
# reset can fail to open the display, so a window test starting just as another one
# ends could fail for no fault of its own.
set -euo pipefail

exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" "$@"
