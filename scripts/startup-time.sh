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
cpus=()
for _ in $(seq "$runs"); do
  report="$(HOME="$home" XDG_CONFIG_HOME="$home/.config" CORVANE_STARTUP_PROBE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$program" 2>/dev/null)"
  out="$(printf '%s\n' "$report" | sed -n 's/^first paint: \([0-9]*\) ms$/\1/p')"
  cpu="$(printf '%s\n' "$report" | sed -n 's/^first paint cpu: \([0-9]*\) ms$/\1/p')"
  if [ -z "$out" ]; then
    echo "startup-time: a run printed no first-paint time" >&2
    exit 1
  fi
  echo "run: $out ms${cpu:+ (cpu $cpu ms)}"
  times+=("$out")
  [ -n "$cpu" ] && cpus+=("$cpu")
done
median_of() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
echo "median first paint: $(median_of "${times[@]}") ms (target: under 300 ms)"
# On a loaded machine the time above is mostly waiting for a processor; the
# processor time used up to the first paint compares builds there.
if [ "${#cpus[@]}" -gt 0 ]; then
  echo "median processor time to first paint: $(median_of "${cpus[@]}") ms"
fi
