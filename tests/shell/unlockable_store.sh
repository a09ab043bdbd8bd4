#!/usr/bin/env bash
# Starts lotto642 where its data folder cannot be made, so its store cannot be locked:
# it must still start, say on standard error and in a box over the main window that
# nothing will be saved in this run, and keep running. Run under a private X server.
set -u
program="$1" xpixel="$2"
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
# No folder can be made in /proc, not even by root.
data=/proc/lotto642-no-such-folder
export XDG_DATA_HOME="$data" HOME="$home" SDL_VIDEODRIVER=x11

fail() { echo "FAIL: $*"; cat "$home/err"; exit 1; }
"$program" --scale 1 --report-frames >"$home/out" 2>"$home/err" &
pid=$!
for _ in $(seq 200); do
  grep -q '^frame ' "$home/out" && break
  kill -0 "$pid" 2>/dev/null || fail "ended before showing anything"
  sleep 0.05
done
grep -q '^frame ' "$home/out" || fail "no frame presented"
grep -q "$data/lotto642/draws.img: the store cannot be locked, so nothing can be saved in this run" \
  "$home/err" || fail "the message does not say that nothing is saved"
window=$(xdotool search --class lotto642 | head -n 1)
[ -n "$window" ] || fail "no window"
# The box stands in the middle of the screen; its face is white.
[ "$("$xpixel" "$window" 320 240)" = "255 255 255" ] || fail "no message box in the middle"
kill -0 "$pid" 2>/dev/null || fail "did not keep running"
echo "PASS: a store that cannot be locked is shown read-only, with a message"
