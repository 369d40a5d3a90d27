#!/bin/sh
# Runs a test program of the desktop on a display of its own: a fresh Xvfb
# from xvfb-run, so that no other test's window takes its clicks and keys.
# Listing the program's tests starts no window and needs no display.
for arg in "$@"; do
  case "$arg" in
    --gtest_list_tests) exec "$@" ;;
  esac
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
