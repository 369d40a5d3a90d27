#!/usr/bin/env bash
# Installs what is missing, builds the program (only what it needs: no tests,
# benchmarks or fuzz harnesses) and starts it.
# Arguments go to the program (e.g. figure files to open).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
CORVANE_TARGETS=corvane bash "$root/scripts/build.sh"
exec "$build/src/corvane" "$@"
