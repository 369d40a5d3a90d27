#!/usr/bin/env bash
# Times what CI does on a small machine: clones the committed tree (HEAD, or
# the commit given as the first argument) into a fresh folder and runs the
# README's test command there on two cores (taskset -c 0,1) with the compiler
# cache off. Prints the build time, the test time and the total, each as wall
# time and as CPU time (user+sys); the CPU time hardly depends on what else
# the machine runs.
#
# A measurement for developers, never run by CI itself: it takes tens of
# minutes. Uncommitted changes are not measured.
#   CORVANE_CI_CORES   the cores to run on (default 0,1)
#   CORVANE_CI_KEEP=1  keep the clone and its log (default: removed)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="${CORVANE_CI_CORES:-0,1}"
commit="$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")"

if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ] && [ $# -eq 0 ]; then
  echo "ci-time: uncommitted changes are not measured; timing $commit" >&2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/corvane-ci-time.XXXXXX")"
if [ "${CORVANE_CI_KEEP:-0}" = "1" ]; then
  echo "ci-time: keeping $work"
else
  trap 'rm -rf "$work"' EXIT
fi
git clone -q --no-checkout "$root" "$work/tree"
git -C "$work/tree" checkout -q --detach "$commit"

# Nothing of the caller's build set-up may leak into the run.
unset CORVANE_BUILD_DIR CORVANE_JOBS CCACHE_DIR
export CCACHE_DISABLE=1
export CI="${CI:-true}"

log="$work/ci.log"
echo "ci-time: commit $commit on cores $cores, log $log"

# The run's output, with the moment ctest starts (its first line is "Test
# project ..."): what comes before is set-up and build, what follows the tests.
split_file="$work/split"
stamp_lines() {
  local seen=0
  while IFS= read -r line; do
    if [ $seen -eq 0 ] && [[ $line == "Test project "* ]]; then
      echo "$EPOCHREALTIME" >"$split_file"
      seen=1
    fi
    printf '%s\n' "$line"
  done
}

start="$EPOCHREALTIME"
status=0
cpu_file="$work/cpu"
(
  cd "$work/tree"
  /usr/bin/time -f "%U %S" -o "$cpu_file" taskset -c "$cores" bash .ci/run
) 2>&1 | stamp_lines >"$log" || status=$?
end="$EPOCHREALTIME"

seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }
minutes() { awk -v s="$1" 'BEGIN { printf "%dm%02ds", s / 60, s % 60 }'; }

total=$(seconds "$start" "$end")
if [ -s "$split_file" ]; then
  split="$(cat "$split_file")"
  build=$(seconds "$start" "$split")
  tests=$(seconds "$split" "$end")
else
  build=$total
  tests=0
fi
cpu_total="?"
if [ -s "$cpu_file" ]; then
  cpu_total=$(awk '{ printf "%.0f", $1 + $2 }' "$cpu_file")
fi

# scripts/test.sh reports each phase's CPU time on a line of its own.
phase_cpu() { sed -n "s/^test\.sh: $1 .* cpu \([0-9]*\) s$/\1/p" "$log" | tail -n 1; }
build_cpu="$(phase_cpu build)"
tests_cpu="$(phase_cpu tests)"

echo "build time: $(minutes "$build") wall${build_cpu:+, $(minutes "$build_cpu") cpu} (set-up, configure and build)"
echo "test time:  $(minutes "$tests") wall${tests_cpu:+, $(minutes "$tests_cpu") cpu}"
if [ "$cpu_total" = "?" ]; then
  echo "total:      $(minutes "$total") wall"
else
  echo "total:      $(minutes "$total") wall, $(minutes "$cpu_total") cpu"
fi
if [ $status -ne 0 ]; then
  echo "ci-time: the run failed (status $status); its last lines:" >&2
  tail -n 30 "$log" >&2
  exit $status
fi
