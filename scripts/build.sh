#!/usr/bin/env bash
# Configure and build one build folder: build.sh <folder> [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$1
shift
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE="${ZANTRIX_BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$root/$dir" --parallel "$(nproc)"
