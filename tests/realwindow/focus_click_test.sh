#!/bin/bash
# A click that comes with the focus: the focus is taken from the window, the program
# stopped, the focus given back and a push button clicked; once the program runs
# again it reads the focus and the click at one go, and the click must still press
# the button: the window it opens is as lotto642-replay draws it. (SDL drops such a
# press unless told otherwise, and a busy machine made the tests' first click one.)
#   focus_click_test.sh XCOMPARE LOTTO642 LOTTO642_REPLAY
# Every wait has a deadline; the program's "frame N" reports say when to look again.
set -u
xcompare=$1 program=$2 replay=$3

work=$(mktemp -d)
log=$work/log
mkdir -p "$work/run" && chmod 700 "$work/run"
pid=
# The program is never left stopped: a stopped program would not end.
trap 'kill -CONT $pid 2>/dev/null; kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/wait_lib.sh"

printf 'button 1006\nshot %s\n' "$work/open.png" >"$work/script"
"$replay" "$work/script" >/dev/null || { echo "FAIL: lotto642-replay failed"; exit 1; }

export SDL_VIDEODRIVER=x11
start_program
root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null) || fail "no root window"
# Without a window manager the focus stays where it is put.
xdotool windowfocus --sync "$root" || fail "xdotool windowfocus on the root"

seen=$(frames)
kill -STOP "$pid" || fail "cannot stop the program"
xdotool windowfocus "$window" && click_client ${client[1006]}
clicked=$?
kill -CONT "$pid" || fail "cannot let the program go on"
((clicked == 0)) || fail "xdotool focus and click"
wait_until 20 more_frames_than "$seen" || fail "no frame after the click that came with the focus"
matches_within "$work/open.png" "$seen" || fail "after the click: $(cat "$work/compare")"
echo "PASS: the click that came with the focus pressed the button"
