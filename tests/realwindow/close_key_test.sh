#!/bin/bash
# The desktop's close key in the real window: Alt+F4 in an analysis window does what
# its Exit does (the window shows the start screen again, as lotto642-replay draws
# it), and at home it ends the program with status 0.
#   close_key_test.sh XCOMPARE LOTTO642 LOTTO642_REPLAY BUTTON_ID BUTTON_X BUTTON_Y
# Every wait has a deadline; the program's "frame N" reports say when to look again.
set -u
xcompare=$1 program=$2 replay=$3 button=$4 button_x=$5 button_y=$6

work=$(mktemp -d)
log=$work/log
printf 'shot %s\nbutton %s\nshot %s\n' "$work/home.png" "$button" "$work/open.png" >"$work/script"
"$replay" "$work/script" >/dev/null || { echo "FAIL: lotto642-replay failed"; exit 1; }

export SDL_VIDEODRIVER=x11
mkdir -p "$work/run" && chmod 700 "$work/run"
pid=
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/wait_lib.sh"

start_program
matches_within "$work/home.png" 0 || fail "start screen differs: $(cat "$work/compare")"

seen=$(frames)
# Without a window manager the keyboard goes to the window under the pointer.
click_screen "$button_x" "$button_y"
matches_within "$work/open.png" "$seen" || fail "after button $button: $(cat "$work/compare")"

seen=$(frames)
xdotool key alt+F4 || fail "xdotool key"
matches_within "$work/home.png" "$seen" || fail "after Alt+F4 in the window: $(cat "$work/compare")"

xdotool key alt+F4 || fail "xdotool key"
wait_for_end "Alt+F4 at home"
status=$?
[[ $status -eq 0 ]] || fail "ended with status $status"
echo "PASS: Alt+F4 left the window for home, then ended the program with status 0"
