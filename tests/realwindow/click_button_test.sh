#!/bin/bash
# Starts PROGRAM in a real X window, clicks a push button with xdotool and checks
# on the X screen that the click changed what it should.
#   click_button_test.sh XPIXEL PROGRAM BUTTON_X BUTTON_Y LOOK_X LOOK_Y "R G B" [ARGS...]
# Coordinates are the program's screen pixels (it runs at scale 1). Every wait has
# a deadline; the program's "frame N" reports tell when there is something new to look at.
set -u
xpixel=$1 program=$2 button_x=$3 button_y=$4 look_x=$5 look_y=$6 want=$7
shift 7

log=$(mktemp)
export SDL_VIDEODRIVER=x11
"$program" --scale 1 --report-frames "$@" >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -f "$log"' EXIT

. "$(dirname "$0")/wait_lib.sh"

wait_for_window
wait_until 10 xdotool getwindowgeometry "$window" >/dev/null 2>&1 || fail "window not mapped"

before=$("$xpixel" "$window" "$look_x" "$look_y") || fail "cannot read the window"
[[ $before != "$want" ]] || fail "the screen shows $want before the click"

seen=$(frames)
click_screen "$button_x" "$button_y"
# Look after each new frame until the change shows or the deadline passes.
end=$((SECONDS + 20))
while ((SECONDS < end)); do
  wait_until $((end - SECONDS)) more_frames_than "$seen" || break
  seen=$(frames)
  now=$("$xpixel" "$window" "$look_x" "$look_y")
  if [[ $now == "$want" ]]; then
    echo "PASS: pixel ($look_x, $look_y) went from $before to $now after the click"
    exit 0
  fi
done
fail "pixel ($look_x, $look_y) is ${now:-$before}, wanted $want"
