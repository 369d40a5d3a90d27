#!/usr/bin/env bash
# Installs what is missing, builds Corvane and starts the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
if [ -x "$build/src/corvane" ]; then
  exec "$build/src/corvane" "$@"
fi
echo "Corvane's libraries are built, but the application shell does not exist yet: there is no program to start."
