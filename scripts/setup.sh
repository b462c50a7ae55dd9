#!/usr/bin/env bash
# Installs what the build and the tests need, only where it is missing:
# Debian packages through apt-get and the Oswald typeface through npm.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
    build-essential cmake ninja-build pkg-config git
    juce-modules-source libcurl4-gnutls-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-dev llvm
    xvfb xauth libx11-dev libxtst-dev
    nodejs npm
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

# Node and npm may come from outside Debian's packages: a working npm is enough.
if command -v npm >/dev/null 2>&1; then
    missing=("${missing[@]/nodejs}")
    missing=("${missing[@]/npm}")
fi
read -r -a missing <<< "${missing[*]:-}"

if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The interface typeface (SIL Open Font License), embedded into the plug-in.
fonts="$root/.deps/oswald"
if [ ! -f "$fonts/Oswald_300Light.ttf" ] || [ ! -f "$fonts/Oswald_700Bold.ttf" ]; then
    echo "setup: fetching the Oswald typeface"
    tmp="$(mktemp -d)"
    (cd "$tmp" && npm pack --silent @expo-google-fonts/oswald@0.4.2 >/dev/null 2>&1 \
        || npm pack --silent @expo-google-fonts/oswald >/dev/null)
    tar -xzf "$tmp"/*.tgz -C "$tmp"
    mkdir -p "$fonts"
    for weight in 300Light 400Regular 600SemiBold 700Bold; do
        find "$tmp/package" -name "Oswald_${weight}.ttf" -exec cp {} "$fonts/" \;
    done
    find "$tmp/package" -name "LICENSE_FONT*" -exec cp {} "$fonts/LICENSE_FONT" \; || true
    rm -rf "$tmp"
    for weight in 300Light 400Regular 600SemiBold 700Bold; do
        [ -f "$fonts/Oswald_${weight}.ttf" ] || { echo "setup: Oswald_${weight}.ttf missing from the npm package" >&2; exit 1; }
    done
fi
