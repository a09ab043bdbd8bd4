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

numbers=(42 7 19 3 28 11)
. "$(dirname "$0")/wait_lib.sh"

# The replay tool's pictures: saved in one run, shown again in a second on its store.
{
  enter_draw_script "${numbers[@]}"
  printf 'shot %s\nbutton 1000\nshot %s\nbutton 1013\n' "$work/entered.png" "$work/saved.png"
} >"$work/script1"
printf 'button 1006\nshot %s\n' "$work/reopened.png" >"$work/script2"
"$replay" --store "$work/replay/draws.img" "$work/script1" >/dev/null &&
  "$replay" --store "$work/replay/draws.img" "$work/script2" >/dev/null ||
  { echo "FAIL: lotto642-replay failed"; exit 1; }

export SDL_VIDEODRIVER=x11

log=$work/log1
start_program
enter_draw "${numbers[@]}"
matches_within "$work/entered.png" 0 || fail "the entry differs: $(cat "$work/compare")"
click ${client[1000]}
matches_within "$work/saved.png" 0 || fail "after the save: $(cat "$work/compare")"
[[ -f $store ]] || fail "no store file after the save"
click ${client[1013]}
click_client ${client[1010]}
wait_for_end "Exit Program" || fail "the program ended with status $?"

cmp -s "$store" "$work/replay/draws.img" || fail "the store file differs from the replay tool's"
size=$(stat -c %s "$store")
((size == 2514)) || fail "the store file has $size bytes, not 2514"
[[ $(tail -c 6 "$store" | od -An -tu1 | xargs) == "3 7 11 19 28 42" ]] || fail "the last record is not the draw"

log=$work/log2
start_program
click ${client[1006]}
matches_within "$work/reopened.png" 0 || fail "after the restart: $(cat "$work/compare")"
echo "PASS: the draw entered with the mouse was saved and is there after a restart"
