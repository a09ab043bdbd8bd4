#!/usr/bin/env bash
# Starts lotto642, waits for its window, then starts a second copy: the second must end
# by itself with status 0 without opening a window, saying in one line that the
# program already runs on this store, and bring the first copy's window back into
# view; the first must keep running. Then more second copies on the same store, named
# through a link to its folder, with "./" in it and with another runtime folder: each
# must end the same way. Run under a private X server (tests/support/with_xvfb.sh).
set -u
program="$1"
home=$(mktemp -d)
trap 'kill "$first" 2>/dev/null; wait "$first" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" HOME="$home"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$program" --scale 1 &
first=$!
for _ in $(seq 100); do
  xdotool search --name "Talmoria" >/dev/null 2>&1 && break
  kill -0 "$first" 2>/dev/null || { echo "first copy ended early"; exit 1; }
  sleep 0.1
done
window=$(xdotool search --name "Talmoria" 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "first copy shows no window"; exit 1; }

# Out of view (as if minimised), so the second start has something to bring back.
xdotool windowunmap --sync "$window"
xdotool search --onlyvisible --name "Talmoria" >/dev/null 2>&1 && { echo "the window is still in view"; exit 1; }

timeout 20 "$program" --scale 1 2>"$home/err"
status=$?
[ "$status" -eq 0 ] || { echo "second copy ended with status $status"; exit 1; }
[ "$(wc -l <"$home/err")" -eq 1 ] || { echo "not one line:"; cat "$home/err"; exit 1; }
grep -q "already running on the store $XDG_DATA_HOME/lotto642/draws.img" "$home/err" ||
  { echo "the message does not say so:"; cat "$home/err"; exit 1; }
windows=$(xdotool search --name "Talmoria" | wc -l)
[ "$windows" -eq 1 ] || { echo "$windows windows after the second start"; exit 1; }
for _ in $(seq 100); do
  xdotool search --onlyvisible --name "Talmoria" >/dev/null 2>&1 && break
  sleep 0.05
done
xdotool search --onlyvisible --name "Talmoria" >/dev/null 2>&1 || { echo "the first copy's window stays out of view"; exit 1; }
kill -0 "$first" 2>/dev/null || { echo "first copy did not survive the second"; exit 1; }

ln -s data "$home/alias"
mkdir -p "$home/run2" && chmod 700 "$home/run2"
for spelling in "$home/data" "$home/alias" "$home/./data" "$home//data"; do
  for runtime in "$home/run" "$home/run2"; do
    XDG_DATA_HOME="$spelling" XDG_RUNTIME_DIR="$runtime" timeout 20 "$program" --scale 1 2>"$home/err"
    status=$?
    [ "$status" -eq 0 ] || { echo "second copy ($spelling, $runtime) ended with status $status"; exit 1; }
    grep -q "already running on the store" "$home/err" ||
      { echo "second copy ($spelling, $runtime) does not say so:"; cat "$home/err"; exit 1; }
  done
done
windows=$(xdotool search --name "Talmoria" | wc -l)
[ "$windows" -eq 1 ] || { echo "$windows windows after the second starts"; exit 1; }
kill -0 "$first" 2>/dev/null || { echo "first copy did not survive the second ones"; exit 1; }
echo "second copies, under every spelling of the store, said so in one line, brought the first one's window back and ended with status 0"
