#!/usr/bin/env bash
# Measures the figure import dialog under xvfb-run with the benchmark program:
# the grid layout of a 500-tile page (target: under 1 ms) and a category page
# of 500 figures from a generated gallery, from the double click on its tile
# to the painted page (target: under 300 ms). Build corvane_bench first
# (scripts/build.sh, preferably -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
program="$build/bench/corvane_bench"
if [ ! -x "$program" ]; then
  echo "import-dialog-time: $program is not built" >&2
  exit 1
fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" CORVANE_SOURCE_DIR="$root" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$program" \
  --benchmark_filter='BM_TileGridLayout|BM_ImportDialogCategoryPage' "$@"
