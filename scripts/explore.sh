#!/usr/bin/env bash
# Explores the program with random lessons for N seconds (default 600) with a
# new seed, on the lesson tests of the build (build/ or $CORVANE_BUILD_DIR):
# every failing lesson is shrunk and written to explore-out/ (or
# $CORVANE_EXPLORE_FOLDER), in seed-<seed>/, as found-<n>-<check>.lesson, to be run again by
# copying it into tests/app/lessons/corpus/. Several runs at once: give each
# its own folder. Runs under xvfb-run when there is no display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
seconds="${1:-600}"
seed="${CORVANE_EXPLORE_SEED:-$(date +%s%N | cut -c1-18)}"
folder="${CORVANE_EXPLORE_FOLDER:-$root/explore-out}"
program="$(find "$build" -name lesson_tests -type f -perm -u+x | head -n 1)"
if [ -z "$program" ]; then
  echo "explore.sh: no lesson_tests in $build; build it first:" >&2
  echo "  CORVANE_TARGETS=lesson_tests bash scripts/build.sh" >&2
  exit 2
fi
mkdir -p "$folder"
echo "explore.sh: seed $seed for $seconds s, found lessons in $folder"
run=("$program" --gtest_filter=ExplorerTest.AFixedSeedExplorationFindsNothing)
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
export CORVANE_SOURCE_DIR="$root" GDK_GL=disable
# A step whose memory grows without end ends in an allocation failure inside
# the lesson (kept as crash.lesson) rather than taking the machine with it;
# a sanitizer build needs CORVANE_EXPLORE_MEMORY_KB=unlimited.
ulimit -v "${CORVANE_EXPLORE_MEMORY_KB:-6000000}"
# A step that never ends stops the run (its lesson is left in current.lesson,
# kept as hang.lesson), as does a crash inside a lesson (kept as
# crash.lesson); the exploration goes on with the next seed for the time that
# is left. Each seed writes into a folder of its own.
end=$(($(date +%s) + seconds))
status=0
round=0
while :; do
  left=$((end - $(date +%s)))
  [ "$left" -gt 0 ] || break
  out="$folder/seed-$((seed + round))"
  mkdir -p "$out"
  status=0
  CORVANE_EXPLORE_FOLDER="$out" CORVANE_EXPLORE_SEED="$((seed + round))" CORVANE_EXPLORE_SECONDS="$left" \
    "${run[@]}" || status=$?
  [ "$status" -ne 0 ] && [ -f "$out/current.lesson" ] || break
  if grep -q '^# expect: slow' "$out/current.lesson"; then
    mv "$out/current.lesson" "$out/hang.lesson"
    echo "explore.sh: a step of seed $((seed + round)) never ended: $out/hang.lesson"
  else
    mv "$out/current.lesson" "$out/crash.lesson"
    echo "explore.sh: seed $((seed + round)) ended with status $status inside a lesson: $out/crash.lesson"
  fi
  round=$((round + 1))
done
exit "$status"
