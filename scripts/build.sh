#!/usr/bin/env bash
# Configures and builds Corvane into build/ (or $CORVANE_BUILD_DIR).
# Extra arguments go to CMake's configure step, e.g. -DCORVANE_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
jobs="${CORVANE_JOBS:-$(nproc)}"
# Let ccache share results between clones of the tree in different folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake -S "$root" -B "$build" "$@"
cmake --build "$build" -j "$jobs"
