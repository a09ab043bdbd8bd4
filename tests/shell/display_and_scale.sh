#!/usr/bin/env bash
# lotto642 first without a display: status 1, leaving nothing behind that keeps the
# next start from running; then on a 1024 x 768 display with --scale 5, which does
# not fit: it says so, and opens at scale 1. Run under an X server with that screen (tests/support/with_xvfb.sh).
set -u
program="$1"
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }; rm -rf "$home"' EXIT
export XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" HOME="$home"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*"; cat "$home/err" 2>/dev/null; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" --scale 1 2>"$home/err"
status=$?
[ "$status" -eq 1 ] || fail "without a display: status $status"

"$program" --scale 5 --report-frames >"$home/out" 2>"$home/err" &
pid=$!
for _ in $(seq 200); do
  grep -q '^frame ' "$home/out" && break
  kill -0 "$pid" 2>/dev/null || fail "ended before showing its window (a lock left behind?)"
  sleep 0.05
done
grep -q '^frame ' "$home/out" || fail "no frame presented"
grep -q -- "--scale 5 does not fit the display; using 1" "$home/err" || fail "no word on the scale"
window=$(xdotool search --class lotto642 | head -n 1)
[ -n "$window" ] || fail "no window"
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry)
[[ $geometry == *"640x480"* ]] || fail "window is $geometry"
echo "PASS: no display ended with status 1; --scale 5 opened at scale 1 and said so"
