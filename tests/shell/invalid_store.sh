#!/usr/bin/env bash
# Starts lotto642 on a store file that is not a valid store: it must name the file and
# the fault, show an error box and wait for the user, end with status 1 when the box
# is closed, and leave the file exactly as it was. Run under a private X server.
#   invalid_store.sh PROGRAM XPIXEL [garbage|fifo]
# fifo: a named pipe where the store should be, which must not stop the program.
set -u
program="$1" xpixel="$2" kind="${3:-garbage}"
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" HOME="$home" SDL_VIDEODRIVER=x11
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/lotto642" && chmod 700 "$XDG_RUNTIME_DIR"
store="$XDG_DATA_HOME/lotto642/draws.img"
if [ "$kind" = fifo ]; then
  mkfifo "$store"
  fault="named pipe"
else
  head -c 100 /dev/urandom >"$store"
  cp "$store" "$home/original"
  fault="shorter than"
fi

fail() { echo "FAIL: $*"; cat "$home/err"; exit 1; }
"$program" --scale 1 --report-frames >"$home/out" 2>"$home/err" &
pid=$!
for _ in $(seq 200); do
  grep -q '^frame ' "$home/out" && break
  kill -0 "$pid" 2>/dev/null || fail "ended before showing anything"
  sleep 0.05
done
grep -q '^frame ' "$home/out" || fail "no frame presented"
grep -q "$store" "$home/err" || fail "the message does not name the file"
grep -q "$fault" "$home/err" || fail "the message does not say what is wrong"
window=$(xdotool search --class lotto642 | head -n 1)
[ -n "$window" ] || fail "no window"
# The box stands in the middle of the screen; its face is white.
[ "$("$xpixel" "$window" 320 240)" = "255 255 255" ] || fail "no error box in the middle"
kill -0 "$pid" 2>/dev/null || fail "did not wait for the user"

kill -TERM "$pid"  # the desktop window's close
wait "$pid"
status=$?
[ "$status" -eq 1 ] || fail "ended with status $status"
if [ "$kind" = fifo ]; then
  [ -p "$store" ] || fail "the named pipe was replaced"
else
  cmp -s "$store" "$home/original" || fail "the store file was changed"
fi
echo "PASS: invalid store ($kind) named, error box shown, file untouched, status 1"
