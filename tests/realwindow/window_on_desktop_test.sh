#!/bin/bash
# The window on a desktop with a window manager (openbox on a 1600 x 1200 screen): its
# title names the active window; maximised, in the desktop's full screen and in F11's,
# it shows the screen at the largest whole scale that fits, centred on black, as
# lotto642-replay draws it; back from them it is as before.
#   window_on_desktop_test.sh XCOMPARE XPIXEL LOTTO642 LOTTO642_REPLAY
# Every wait has a deadline; the program's "frame N" reports say when to look again.
set -u
xcompare=$1 xpixel=$2 program=$3 replay=$4

work=$(mktemp -d)
log=$work/log
pid= wm=
trap 'kill $pid $wm 2>/dev/null; wait $pid $wm 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/wait_lib.sh"

printf 'button 1001\nshot %s\n' "$work/regression.png" >"$work/script"
"$replay" "$work/script" >/dev/null || { echo "FAIL: lotto642-replay failed"; exit 1; }

start_window_manager

export SDL_VIDEODRIVER=x11
mkdir -p "$work/run" && chmod 700 "$work/run"
start_program

title_is() { [[ $(xdotool getwindowname "$window") == "$1" ]]; }
wait_until 20 title_is "Talmoria 'Lotto 6/42' Analyzer" || fail "title at home: $(xdotool getwindowname "$window")"
click_screen 145 351
matches_within "$work/regression.png" 0 || fail "Regression Analyzer differs: $(cat "$work/compare")"
wait_until 20 title_is "Regression Analyzer — Talmoria 'Lotto 6/42' Analyzer" ||
  fail "title in the analyser: $(xdotool getwindowname "$window")"

# The window's size now; where the screen should stand in it, and at which scale.
size_is_not() { [[ $(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p') != "$1" ]]; }
place() {
  local geometry width height
  geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
  width=${geometry%x*} height=${geometry#*x}
  scale=$((width / 640 < height / 480 ? width / 640 : height / 480))
  ((scale >= 1)) || scale=1
  left=$(((width - 640 * scale) / 2)) top=$(((height - 480 * scale) / 2))
}
# Waits for the window to leave size $1, then checks the screen in it: SCALE at least $2.
check_enlarged() {
  wait_until 20 size_is_not "$1" || fail "$3: the window kept its size $1"
  place
  ((scale >= $2)) || fail "$3: scale $scale in $(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')"
  matches_within "$work/regression.png" 0 || fail "$3: $(cat "$work/compare")"
  corner=$("$xpixel" "$window" 0 0)
  [[ $corner == "0 0 0" ]] || fail "$3: the corner is $corner, not black"
}
check_back() {
  wait_until 20 size_is_not "$1" || fail "$2: the window stayed large"
  left=0 top=0 scale=1
  matches_within "$work/regression.png" 0 || fail "$2: $(cat "$work/compare")"
}
normal=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[[ $normal == 640x480 ]] || fail "the window opened at $normal"

wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz || fail "wmctrl maximise"
check_enlarged "$normal" 2 "maximised"
large=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz || fail "wmctrl restore"
check_back "$large" "restored"

wmctrl -i -r "$window" -b add,fullscreen || fail "wmctrl full screen"
check_enlarged "$normal" 2 "the desktop's full screen"
[[ $(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p') == 1600x1200 ]] || fail "full screen is not 1600x1200"
wmctrl -i -r "$window" -b remove,fullscreen || fail "wmctrl leave full screen"
check_back 1600x1200 "out of the desktop's full screen"

xdotool key F11 || fail "xdotool key"
check_enlarged "$normal" 2 "F11"
((left == 160 && top == 120)) || fail "F11: the screen at ($left, $top), scale $scale"
xdotool key F11 || fail "xdotool key"
check_back 1600x1200 "F11 again"
echo "PASS: the title names the window; maximised and full screen show it enlarged and centred"
