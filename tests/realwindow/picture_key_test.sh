#!/bin/bash
# F12 in the real window: the picture of the window on view lands in the pictures
# folder, pixel for pixel what lotto642-replay draws there, a box says where, and
# once it is closed the window is as it was.
#   picture_key_test.sh XCOMPARE LOTTO642 LOTTO642_REPLAY BUTTON_ID BUTTON_X BUTTON_Y
set -u
xcompare=$1 program=$2 replay=$3 button=$4 button_x=$5 button_y=$6

work=$(mktemp -d)
log=$work/log
printf 'button %s\nshot %s\n' "$button" "$work/open.png" >"$work/script"
"$replay" "$work/script" >/dev/null || { echo "FAIL: lotto642-replay failed"; exit 1; }

export SDL_VIDEODRIVER=x11
mkdir -p "$work/run" "$work/pictures" && chmod 700 "$work/run"
pid=
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/wait_lib.sh"

picture_written() { compgen -G "$work/pictures/*.png" >/dev/null; }

start_program env XDG_PICTURES_DIR="$work/pictures"
seen=$(frames)
# Without a window manager the keyboard goes to the window under the pointer.
click_screen "$button_x" "$button_y"
matches_within "$work/open.png" "$seen" || fail "after button $button: $(cat "$work/compare")"

seen=$(frames)
xdotool key F12 || fail "xdotool key"
wait_until 20 picture_written || fail "no picture in the pictures folder after F12"
picture=$(compgen -G "$work/pictures/*.png")
[[ $(basename "$picture") == "Regression Analyzer "*.png ]] || fail "the picture is called $(basename "$picture")"
wait_until 20 more_frames_than "$seen" || fail "no box after F12"
cmp -s "$picture" "$work/open.png" || fail "the picture is not the window as lotto642-replay draws it"

seen=$(frames)
xdotool key Return || fail "xdotool key"
matches_within "$work/open.png" "$seen" || fail "after the box: $(cat "$work/compare")"
echo "PASS: F12 saved the window's picture as $(basename "$picture"); the window is as it was"
