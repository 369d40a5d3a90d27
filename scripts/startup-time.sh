#!/usr/bin/env bash
# Measures the time from process start to the first painted canvas: runs the
# built program five times under xvfb-run with CORVANE_STARTUP_PROBE=1 (the
# program prints "first paint: <n> ms" and ends) and reports the median.
# Build first (scripts/build.sh, preferably -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
program="$build/src/corvane"
runs="${CORVANE_STARTUP_RUNS:-5}"
if [ ! -x "$program" ]; then
  echo "startup-time: $program is not built" >&2
  exit 1
fi
# A configuration of its own, so the runs start alike and leave the user's alone.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
times=()
for _ in $(seq "$runs"); do
  out="$(HOME="$home" XDG_CONFIG_HOME="$home/.config" CORVANE_STARTUP_PROBE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$program" 2>/dev/null | sed -n 's/^first paint: \([0-9]*\) ms$/\1/p')"
  if [ -z "$out" ]; then
    echo "startup-time: a run printed no first-paint time" >&2
    exit 1
  fi
  echo "run: $out ms"
  times+=("$out")
done
median="$(printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')"
echo "median first paint: $median ms (target: under 300 ms)"
