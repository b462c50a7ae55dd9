#!/usr/bin/env bash
# One command from a fresh Debian 12 machine: installs what is missing, builds the
# plug-in and the render tool (nothing else: scripts/test.sh builds the tests),
# installs the plug-in into ~/.vst3 and renders the demo through it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TARDIVO_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
"$root/scripts/configure.sh" Tardivo_VST3 tardivo-render

bundle="$build/plugin/Tardivo_artefacts/Release/VST3/VELMOR Tardivo.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/VELMOR Tardivo.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "installed $HOME/.vst3/VELMOR Tardivo.vst3"

mkdir -p "$root/out"
"$build/tools/tardivo-render_artefacts/Release/tardivo-render" \
    --plugin "$HOME/.vst3/VELMOR Tardivo.vst3" --output "$root/out/tardivo-demo.wav" "$@"
