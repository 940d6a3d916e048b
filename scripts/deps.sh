#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The one list of Debian packages Zantrix needs to build, test, fuzz, benchmark and look at itself.
# Sourced by scripts/run and scripts/test; `scripts/deps.sh` alone installs what is missing.
set -euo pipefail

ZANTRIX_PACKAGES=(
    # toolchain
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev
    # the command line: option parser and JSON writer
    libcli11-dev nlohmann-json3-dev
    # windowing toolkit (Qt 6 Widgets) and what its CMake package looks for
    qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev
    # the plot window (charts with logarithmic axes, SVG export) and the scalable icon
    qt6-charts-dev qt6-svg-dev
    # the metric twins of the faces the layout names
    fonts-liberation2
    # screenshots of the real windows
    xvfb xauth x11-apps x11-utils imagemagick xdotool openbox
    # help file: compiler and reader
    fp-utils libchm-dev
    # real PE files with version resources for the About window's tests
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    # the Windows build (scripts/build-windows): cross compiler with POSIX threads, GoogleTest's
    # sources, Wine to run the programs and tests, zip for the archive and unzip to check it
    g++-mingw-w64-x86-64-posix googletest wine wine64 zip unzip
    # installation and the Debian package: manual page, desktop entry and AppStream checks,
    # CPack's dependency search (dpkg-shlibdeps, file)
    help2man desktop-file-utils appstream dpkg-dev file
)

zantrix_install_deps() {
    local missing=()
    local pkg
    for pkg in "${ZANTRIX_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    zantrix_install_deps
fi
