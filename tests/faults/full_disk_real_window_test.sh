#!/bin/bash
# A draw entered with the mouse in the real window and saved onto a full disk (a file
# size limit below the store's size): the message box shows over Enter New Data; once
# it is closed the window is as before the save (as lotto642-replay pictures it) and
# the store file is as it was. Run under a private X server (tests/support/with_xvfb.sh).
#   full_disk_real_window_test.sh XCOMPARE XPIXEL LOTTO642 LOTTO642_REPLAY
set -u
xcompare=$1 xpixel=$2 program=$3 replay=$4

work=$(mktemp -d)
mkdir -p "$work/data/lotto642" "$work/run" && chmod 700 "$work/run"
store=$work/data/lotto642/draws.img
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
pid=

# Client point (x, y) is screen point (x + 1, y + 39). Main window: "Enter New or
# Change Old Data" (1006); its selection: "1 Draw Ahead" (1022), "Enter/Change Data"
# (1020); Enter New Data: "Save New Data and Exit" (1000), number n's cell in the grid.
declare -A client=([1006]="453 382" [1022]="235 330" [1020]="473 340" [1000]="492 180")
numbers=(42 7 19 3 28 11)
cell() { echo "$((41 * (($1 - 1) / 7) + 79)) $((39 * (($1 - 1) % 7) + 158))"; }

{
  printf 'button 1006\nbutton 1022\nbutton 1020\n'
  for n in "${numbers[@]}"; do printf 'click %s\n' "$(cell "$n")"; done
  printf 'shot %s\nexport %s\n' "$work/entered.png" "$store"
} >"$work/script"
"$replay" "$work/script" >/dev/null || { echo "FAIL: lotto642-replay failed"; exit 1; }
cp "$store" "$work/before.img"

. "$(dirname "$0")/../realwindow/wait_lib.sh"
export SDL_VIDEODRIVER=x11
# The program's output goes through a pipe, which the limit does not reach.
log=$work/log
mkfifo "$work/out"
cat "$work/out" >"$log" &
(
  ulimit -f 2 && trap '' XFSZ &&
    HOME=$work XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data \
      exec "$program" --scale 1 --report-frames >"$work/out" 2>&1
) &
pid=$!
wait_until 20 more_frames_than 0 || fail "no frame presented"
wait_until 20 find_window || fail "no window of class lotto642"

click() {
  local seen
  seen=$(frames)
  xdotool mousemove --window "$window" $(($1 + 1)) $(($2 + 39)) click 1 || fail "xdotool click"
  wait_until 20 more_frames_than "$seen" || fail "no frame after the click at $1 $2"
}

for id in 1006 1022 1020; do click ${client[$id]}; done
for n in "${numbers[@]}"; do click $(cell "$n"); done
matches_within "$work/entered.png" 0 || fail "the entry differs: $(cat "$work/compare")"
[[ $("$xpixel" "$window" 320 240) != "255 255 255" ]] || fail "white in the middle before the save"
click ${client[1000]}
# The box stands in the middle of the screen; its face is white.
end=$((SECONDS + 20))
until [[ $("$xpixel" "$window" 320 240) == "255 255 255" ]]; do
  ((SECONDS < end)) || fail "no message box after the failed save"
  sleep 0.05
done
seen=$(frames)
xdotool key --window "$window" Return || fail "xdotool key"
wait_until 20 more_frames_than "$seen" || fail "no frame after the box was closed"
matches_within "$work/entered.png" 0 || fail "after the box, the entry differs: $(cat "$work/compare")"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
cmp -s "$store" "$work/before.img" || fail "the store file changed"
leftovers=$(ls -A "$work/data/lotto642" | grep -v -x -e draws.img -e draws.img.bak)
[[ -z $leftovers ]] || fail "left behind: $leftovers"
echo "PASS: a save onto a full disk in the real window showed the message box and changed nothing"
