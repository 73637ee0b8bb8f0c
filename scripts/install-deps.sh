#!/usr/bin/env bash
# Installs the Debian 12 packages that building and running the program need
# and, with --tests, also those that its tests need. Only missing packages are
# installed; with --always the package lists are refreshed and every package is
# asked for (what CI does on a fresh machine). Nothing is installed where that
# would remove a package the machine has.
set -euo pipefail

program=(
    build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libpulse-dev
    libqt6gui6 libqt6svg6 fonts-dejavu-core  # loaded as it runs: Qt's xcb and SVG plugins, a font
)
tests=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth openbox trayer xfwm4 xfce4-panel dbus
    xdotool x11-utils imagemagick wmctrl desktop-file-utils
    locales  # the sources of the comma-decimal locale that a conversion test builds
    qt6-base-private-dev  # Qt's window-system interface: a test reports what an X window manager does
)

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

packages=("${program[@]}")
always=false
for arg in "$@"; do
    case $arg in
    --always) always=true ;;
    --tests)
        packages+=("${tests[@]}")
        # A sound server of the tests' own, of the kind the desktop runs: beside
        # PipeWire's PulseAudio server, pulseaudio would take the place of the
        # desktop's pipewire-audio.
        if installed pipewire-pulse; then
            packages+=(pipewire wireplumber pipewire-pulse pulseaudio-utils)
        else
            packages+=(pulseaudio pulseaudio-utils)
        fi
        ;;
    *)
        echo "usage: install-deps.sh [--tests] [--always]" >&2
        exit 2
        ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done

if ! $always && ((${#missing[@]} == 0)); then
    echo "install-deps: every package is installed"
    exit 0
fi
$always && missing=("${packages[@]}")

sudo=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
# --no-remove: where an install would remove a package, apt-get lists it and
# installs nothing.
"${sudo[@]}" apt-get install -y -q --no-remove "${missing[@]}" </dev/null
