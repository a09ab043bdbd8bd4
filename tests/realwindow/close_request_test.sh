#!/bin/bash
# The desktop's close request under a real window manager (openbox): wmctrl -c and
# openbox's own Alt+F4 do in every kind of window what the program's Alt+F4 does, the
# screens checked against lotto642-replay's after `key alt+f4`: an analysis window
# and Enter New Data with a whole entry go back to where they came from, a message
# box closes as by its OK, a window over another goes back to that one, and at home
# the program ends with status 0.
#   close_request_test.sh XCOMPARE LOTTO642 LOTTO642_REPLAY
# Every wait has a deadline; the program's "frame N" reports say when to look again.
set -u
xcompare=$1 program=$2 replay=$3

work=$(mktemp -d)
log=$work/log
pid= wm=
trap 'kill $pid $wm 2>/dev/null; wait $pid $wm 2>/dev/null; rm -rf "$work"' EXIT

numbers=(5 9 14 23 31 40)
. "$(dirname "$0")/wait_lib.sh"

{
  printf 'shot %s\nbutton 1001\nshot %s\nkey alt+f4\n' "$work/home.png" "$work/regression.png"
  printf 'button 1004\nshot %s\nbutton 1020\nshot %s\nkey alt+f4\nkey alt+f4\n' "$work/select.png" "$work/chart.png"
  enter_draw_script "${numbers[@]}"
  printf 'shot %s\nkey alt+f4\nshot %s\n' "$work/entered.png" "$work/left_entry.png"
} >"$work/script"
"$replay" "$work/script" >/dev/null || { echo "FAIL: lotto642-replay failed"; exit 1; }

start_window_manager

export SDL_VIDEODRIVER=x11
mkdir -p "$work/run" "$work/pictures" && chmod 700 "$work/run"
start_program env XDG_PICTURES_DIR="$work/pictures"
matches_within "$work/home.png" 0 || fail "start screen differs: $(cat "$work/compare")"

# Asks the window manager to close the window, as its close button does.
close_request() {
  local seen
  seen=$(frames)
  wmctrl -i -c "$window" || fail "wmctrl -c"
  matches_within "$1" "$seen" || fail "after the close request in $2: $(cat "$work/compare")"
}

click_screen 145 351
matches_within "$work/regression.png" 0 || fail "Regression Analyzer differs: $(cat "$work/compare")"
close_request "$work/home.png" "the Regression Analyzer"

# A window over a window: the Frequency Chart over its date selection ("Frequency
# Chart" (1004) at client (90, 400), 229 x 35; "View Chart" (1020)).
click 204 417
matches_within "$work/select.png" 0 || fail "the date selection differs: $(cat "$work/compare")"
click ${client[1020]}
matches_within "$work/chart.png" 0 || fail "the Frequency Chart differs: $(cat "$work/compare")"
close_request "$work/select.png" "the Frequency Chart"
close_request "$work/home.png" "the date selection"

enter_draw "${numbers[@]}"
matches_within "$work/entered.png" 0 || fail "the entry differs: $(cat "$work/compare")"
close_request "$work/left_entry.png" "Enter New Data"
# openbox's own Alt+F4 is the same request.
seen=$(frames)
xdotool key alt+F4 || fail "xdotool key"
matches_within "$work/home.png" "$seen" || fail "after openbox's Alt+F4: $(cat "$work/compare")"

picture_written() { compgen -G "$work/pictures/*.png" >/dev/null; }
seen=$(frames)
xdotool key F12 || fail "xdotool key"
wait_until 20 picture_written || fail "no picture after F12"
wait_until 20 more_frames_than "$seen" || fail "no box after F12"
close_request "$work/home.png" "the message box"

wmctrl -i -c "$window" || fail "wmctrl -c"
wait_for_end "the close request at home"
status=$?
[[ $status -eq 0 ]] || fail "ended with status $status"
echo "PASS: the desktop's close request left each window as Alt+F4 does and ended the program at home"
