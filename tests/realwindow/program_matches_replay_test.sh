#!/bin/bash
# Starts lotto642 in a real X window, checks that it shows exactly what
# lotto642-replay draws off screen, then clicks push buttons with xdotool, one after
# the other, and checks again against the replay tool's picture after each button.
#   program_matches_replay_test.sh XCOMPARE LOTTO642 LOTTO642_REPLAY [--size WxH] BUTTON_ID BUTTON_X BUTTON_Y [...]
# BUTTON_X/Y: the button's centre in screen pixels (the program runs at scale 1);
# further ID X Y triples are pressed in order, each in the window the one before opened.
# --size WxH: first resize the window, as a window manager would, to a size that holds
# the screen once (less than 1280 x 960): the screen then stands centred in it, and
# the clicks go to the buttons at their new places.
# Every wait has a deadline; the program's "frame N" reports say when to look again.
set -u
xcompare=$1 program=$2 replay=$3
shift 3
size=
if [[ ${1:-} == --size ]]; then size=$2; shift 2; fi
(($# >= 3 && $# % 3 == 0)) || { echo "FAIL: give button triples: ID X Y ..."; exit 1; }
presses=("$@")

work=$(mktemp -d)
log=$work/log
printf 'shot %s\n' "$work/before.png" >"$work/script"
for ((i = 0; i < ${#presses[@]}; i += 3)); do
  printf 'button %s\nshot %s\n' "${presses[i]}" "$work/after$i.png" >>"$work/script"
done
"$replay" "$work/script" >/dev/null || { echo "FAIL: lotto642-replay failed"; exit 1; }

export SDL_VIDEODRIVER=x11
mkdir -p "$work/run" && chmod 700 "$work/run"
pid=
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/wait_lib.sh"

left=0 top=0

start_program
matches_within "$work/before.png" 0 || fail "start screen differs: $(cat "$work/compare")"

if [[ -n $size ]]; then
  width=${size%x*} height=${size#*x}
  seen=$(frames)
  xdotool windowsize --sync "$window" "$width" "$height" || fail "xdotool windowsize"
  left=$(((width - 640) / 2)) top=$(((height - 480) / 2))
  wait_until 20 more_frames_than "$seen" || fail "no frame after the resize"
  matches_within "$work/before.png" "$seen" || fail "resized to $size: $(cat "$work/compare")"
  [[ $(xdotool getwindowgeometry "$window") == *"${width}x${height}"* ]] || fail "not resized"
fi

for ((i = 0; i < ${#presses[@]}; i += 3)); do
  button=${presses[i]} button_x=${presses[i + 1]} button_y=${presses[i + 2]}
  seen=$(frames)
  click_screen $((left + button_x)) $((top + button_y))
  wait_until 20 more_frames_than "$seen" || fail "no frame after the click on button $button"
  matches_within "$work/after$i.png" "$seen" || fail "after button $button: $(cat "$work/compare")"
done
echo "PASS: the window matched the replay tool's pictures before and after each button${size:+ at $size}"
