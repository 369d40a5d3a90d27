#!/usr/bin/env bash
# Makes the README's picture, docs/corvane-triangle.png, from the program's own
# window: starts build/src/corvane on a private Xvfb display with a fresh
# configuration, draws a triangle with the keyboard and mouse as a person
# would (Draw > Segment three times), fixes two sides a and b and the angle
# theta between them, asks Calculate > Distance for the third side, and
# takes a picture of the window.
#
#   bash scripts/readme-picture.sh [output.png]
#
# Needs Xvfb, xdotool, xdpyinfo and ImageMagick (Debian: xvfb xdotool
# x11-utils imagemagick).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program="${CORVANE_PROGRAM:-$root/build/src/corvane}"
output="${1:-$root/docs/corvane-triangle.png}"
[[ -x "$program" ]] || { echo "Build the program first: $program is missing." >&2; exit 1; }

work=$(mktemp -d)
display=":$((90 + RANDOM % 500))"
xvfb_pid=""
program_pid=""
cleanup() {
    [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A configuration of its own: the window fills the screen, panes as shipped.
(cd "$work" && HOME="$work" "$program" >"$work/log" 2>&1) &
program_pid=$!
for _ in $(seq 100); do xdotool search --name "Corvane" >/dev/null 2>&1 && break; sleep 0.2; done
sleep 3

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.5; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.6; done; }

# Draw > Segment: A-B, B-C, C-A (a click on a point takes that point).
keys alt+d g
for p in "400 650" "900 650" "900 650" "560 300" "560 300" "400 650"; do click $p; done
keys Escape
# AB and BC: Constrain > Distance, the proposed names a and b accepted.
click 650 650; keys alt+s d Return
click 730 475; keys alt+s d Return
# The angle between them: Constrain > Angle, named theta.
click 700 650; xdotool keydown shift; click 730 475; xdotool keyup shift
keys alt+s a Return
# The third side: Calculate > Distance.
click 480 475; keys alt+c d
sleep 2
# Nothing selected, the pointer out of the way.
click 1100 850
xdotool mousemove 1590 990
sleep 1

mkdir -p "$(dirname "$output")"
import -window root -crop 1060x800+0+0 +repage "$work/shot.png"
# Fixed PNG metadata, so that an unchanged picture stays byte for byte.
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$output"
echo "Wrote $output"
