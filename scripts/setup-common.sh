# Shared by scripts/run, scripts/test, scripts/fuzz and .ci/run: installs what is missing and builds.
# shellcheck shell=bash
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# xvfb and xdotool: the test that runs the viewer itself on an X server of its own.
# qt6-svg-dev: the icons; qt6-translations-l10n: Qt's Russian texts; desktop-file-utils, appstream
# and dpkg-dev: the package (scripts/package) and the test that checks it.
PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          zlib1g-dev libzip-dev libdeflate-dev fonts-dejavu-core xvfb xdotool
          qt6-svg-dev qt6-translations-l10n desktop-file-utils appstream dpkg-dev)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# build DIR [cmake options...]
build() {
    local dir="$1"; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    fi
    cmake --build "$dir" --parallel 2
}
