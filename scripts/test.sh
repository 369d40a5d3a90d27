#!/usr/bin/env bash
# Installs what is missing, builds Corvane with its tests, benchmarks and fuzz
# harnesses, and runs the whole test suite (under xvfb-run when there is no
# display). Ends with the wall and CPU time of the build and of the tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
jobs="${CORVANE_JOBS:-$(nproc)}"
bash "$root/scripts/setup.sh"

# Each phase's wall time and CPU time (user+sys of everything it ran).
TIMEFORMAT="%0R %0U %0S"
timed() {
  local name="$1" t status=0
  shift
  { t="$( { time "$@" 1>&3 2>&4; } 2>&1 )" || status=$?; } 3>&1 4>&2
  read -r wall user sys <<<"$t"
  phase_lines+=("test.sh: $name wall $wall s cpu $((user + sys)) s")
  return $status
}
phase_lines=()
report() { if [ ${#phase_lines[@]} -gt 0 ]; then printf '%s\n' "${phase_lines[@]}"; fi; }
trap report EXIT

run_tests() {
  cd "$build"
  local ctest_cmd=(ctest --output-on-failure -j "$jobs" --timeout 600)
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest_cmd[@]}"
  else
    "${ctest_cmd[@]}"
  fi
}

timed build bash "$root/scripts/build.sh" "$@"
timed tests run_tests
