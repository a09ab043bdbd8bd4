#!/bin/bash
# One new draw entered with the mouse in the real window and saved, the program
# closed and started again: the Enter Data selection shows the saved draw. Each
# screen is checked against lotto642-replay's picture of the same steps, and the
# store file the program wrote against the one the replay tool wrote.
#   enter_draw_restart_test.sh XCOMPARE LOTTO642 LOTTO642_REPLAY
# Every wait has a deadline; the program's "frame N" reports say when to look again.
set -u
xcompare=$1 program=$2 replay=$3

work=$(mktemp -d)
mkdir -p "$work/replay" "$work/run" && chmod 700 "$work/run"
store=$work/data/lotto642/draws.img
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
pid=

# Client point (x, y) is screen point (x + 1, y + 39) in every window.
# Main window: "Enter New or Change Old Data" (1006) and "Exit Program" (1010).
# Enter Data selection: "1 Draw Ahead" (1022), "Enter/Change Data" (1020), "Exit" (1013).
# Enter New Data: "Save New Data and Exit" (1000), and number n's cell in the grid.
declare -A client=([1006]="453 382" [1010]="279 291" [1022]="235 330" [1020]="473 340"
                   [1013]="473 400" [1000]="492 180")
numbers=(42 7 19 3 28 11)
cell() { echo "$((41 * (($1 - 1) / 7) + 79)) $((39 * (($1 - 1) % 7) + 158))"; }

# The replay tool's pictures: saved in one run, shown again in a second on its store.
{
  printf 'button 1006\nbutton 1022\nbutton 1020\n'
  for n in "${numbers[@]}"; do printf 'click %s\n' "$(cell "$n")"; done
  printf 'shot %s\nbutton 1000\nshot %s\nbutton 1013\n' "$work/entered.png" "$work/saved.png"
} >"$work/script1"
printf 'button 1006\nshot %s\n' "$work/reopened.png" >"$work/script2"
"$replay" --store "$work/replay/draws.img" "$work/script1" >/dev/null &&
  "$replay" --store "$work/replay/draws.img" "$work/script2" >/dev/null ||
  { echo "FAIL: lotto642-replay failed"; exit 1; }

. "$(dirname "$0")/wait_lib.sh"
export SDL_VIDEODRIVER=x11

start() {
  log=$work/log$1
  HOME=$work XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data \
    "$program" --scale 1 --report-frames >"$log" 2>&1 &
  pid=$!
  wait_until 20 more_frames_than 0 || fail "no frame presented"
  wait_until 20 find_window || fail "no window of class lotto642"
}


# Clicks client point X Y and waits for the frame that shows what it did.
click() {
  local seen
  seen=$(frames)
  xdotool mousemove --window "$window" $(($1 + 1)) $(($2 + 39)) click 1 || fail "xdotool click"
  wait_until 20 more_frames_than "$seen" || fail "no frame after the click at $1 $2"
}

start 1
for id in 1006 1022 1020; do click ${client[$id]}; done
for n in "${numbers[@]}"; do click $(cell "$n"); done
matches_within "$work/entered.png" 0 || fail "the entry differs: $(cat "$work/compare")"
click ${client[1000]}
matches_within "$work/saved.png" 0 || fail "after the save: $(cat "$work/compare")"
[[ -f $store ]] || fail "no store file after the save"
click ${client[1013]}
xdotool mousemove --window "$window" $((${client[1010]% *} + 1)) $((${client[1010]#* } + 39)) click 1 ||
  fail "xdotool click"
end=$((SECONDS + 20))
while kill -0 "$pid" 2>/dev/null && ((SECONDS < end)); do sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fail "Exit Program did not end the program"
wait "$pid" || fail "the program ended with status $?"

cmp -s "$store" "$work/replay/draws.img" || fail "the store file differs from the replay tool's"
size=$(stat -c %s "$store")
((size == 2514)) || fail "the store file has $size bytes, not 2514"
[[ $(tail -c 6 "$store" | od -An -tu1 | xargs) == "3 7 11 19 28 42" ]] || fail "the last record is not the draw"

start 2
click ${client[1006]}
matches_within "$work/reopened.png" 0 || fail "after the restart: $(cat "$work/compare")"
echo "PASS: the draw entered with the mouse was saved and is there after a restart"
