#!/usr/bin/env bash
# Configures and builds Corvane into build/ (or $CORVANE_BUILD_DIR).
# Extra arguments go to CMake's configure step, e.g. -DCORVANE_SANITIZE=ON.
# CORVANE_TARGETS names the targets to build (default: all of them), e.g.
# CORVANE_TARGETS=corvane for the program alone.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
jobs="${CORVANE_JOBS:-$(nproc)}"
# Let ccache share results between clones of the tree in different folders.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake -S "$root" -B "$build" "$@"
targets=()
for t in ${CORVANE_TARGETS:-}; do
  targets+=(--target "$t")
done
cmake --build "$build" -j "$jobs" "${targets[@]}"
