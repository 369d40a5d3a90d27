#!/usr/bin/env bash
# Installs what is missing, builds Corvane with its tests and benchmarks, and
# runs the whole test suite (under xvfb-run when there is no display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
jobs="${CORVANE_JOBS:-$(nproc)}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$@"
cd "$build"
ctest_cmd=(ctest --output-on-failure -j "$jobs" --timeout 600)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest_cmd[@]}"
else
  "${ctest_cmd[@]}"
fi
