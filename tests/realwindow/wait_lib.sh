# Shared by the real-window test scripts (sourced). Expects $pid (the program) and
# $log (its output, with the "frame N" reports). Every wait has a deadline.

fail() { echo "FAIL: $*"; echo "--- program output:"; tail -n 20 "$log"; exit 1; }
frames() { grep -c '^frame ' "$log"; }
# until COMMAND succeeds, for at most SECONDS seconds
wait_until() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}
more_frames_than() { (($(frames) > $1)); }
find_window() { window=$(xdotool search --class lotto642 2>/dev/null | head -n 1); [[ -n $window ]]; }
# Looks after each new frame until the window matches the picture, or 20 s are up.
# Expects $xcompare, $window and $work; $left and $top place the screen in a resized
# window (0 when unset).
matches_within() {
  local picture=$1 seen=$2 end=$((SECONDS + 20))
  while ((SECONDS < end)); do
    "$xcompare" "$window" "$picture" "${left:-0}" "${top:-0}" >"$work/compare" 2>&1 && return 0
    wait_until $((end - SECONDS)) more_frames_than "$seen" || break
    seen=$(frames)
  done
  return 1
}
