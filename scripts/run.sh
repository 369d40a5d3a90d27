#!/usr/bin/env bash
# Installs what is missing, builds Corvane and starts the program.
# Arguments go to the program (e.g. figure files to open).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
exec "$build/src/corvane" "$@"
