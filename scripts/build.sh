#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configure and build one build folder: build.sh <folder> [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$1
shift
# A compiler cache, where the machine has one, makes rebuilds in other folders and work trees cheap.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE="${ZANTRIX_BUILD_TYPE:-RelWithDebInfo}" \
    "${launcher[@]}" "$@"
cmake --build "$root/$dir" --parallel "$(nproc)"
