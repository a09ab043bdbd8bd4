# Shared by the real-window test scripts (sourced): starting the program, clicking
# it, and every wait on it. Expects $pid (the program) and $log (its output, with the
# "frame N" reports) once the program runs. Every wait has a deadline.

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

# Once the program has been started in the background ($pid set): waits for its first
# frame and its window ($window).
wait_for_window() {
  wait_until 20 more_frames_than 0 || fail "no frame presented"
  wait_until 20 find_window || fail "no window of class lotto642"
}
# Starts openbox ($wm, its messages in $work/wm.log) and waits until it manages the
# screen. The fonts for its title bars are looked up before: where the system's font
# cache lacks a folder (a fresh Debian root), the user's cache was built as openbox
# framed the program's first window, and that window never showed (the first such test
# of a new user timed out there; the next ones passed).
start_window_manager() {
  fc-list >/dev/null 2>&1 || true
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm=$!
  local end=$((SECONDS + 20))
  until wmctrl -m >/dev/null 2>&1; do
    ((SECONDS < end)) || { echo "FAIL: openbox did not start"; exit 1; }
    sleep 0.05
  done
}
# Starts $program with folders of its own under $work (the store and the one-copy
# lock of other runs stay out of the way), its output in $log, and waits for its
# window. Words before it (an environment setting, a command to run it through) go
# in front of the program.
start_program() {
  HOME=$work XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data \
    "$@" "$program" --scale 1 --report-frames >"$log" 2>&1 &
  pid=$!
  wait_for_window
}
# Waits up to 20 s for the program to end, after WHAT should have ended it; its exit
# status.
wait_for_end() {
  local what=$1 end=$((SECONDS + 20))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < end)); do sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "$what did not end the program"
  wait "$pid"
}

# Clicks screen point X Y of the window (the program runs at scale 1).
click_screen() { xdotool mousemove --window "$window" "$1" "$2" click 1 || fail "xdotool click at $1 $2"; }
# Client point (x, y) is screen point (x + 1, y + 39) in the main window, the Enter
# Data selection and Enter New Data.
click_client() { click_screen $(($1 + 1)) $(($2 + 39)); }
# Clicks client point X Y and waits for the frame that shows what it did.
click() {
  local seen
  seen=$(frames)
  click_client "$1" "$2"
  wait_until 20 more_frames_than "$seen" || fail "no frame after the click at $1 $2"
}

# Looks after each new frame until the window matches the picture, or 20 s are up.
# Expects $xcompare, $window and $work; $left, $top and $scale place the screen in a
# resized window (0, 0 and 1 when unset).
matches_within() {
  local picture=$1 seen=$2 end=$((SECONDS + 20))
  while ((SECONDS < end)); do
    "$xcompare" "$window" "$picture" "${left:-0}" "${top:-0}" "${scale:-1}" >"$work/compare" 2>&1 && return 0
    wait_until $((end - SECONDS)) more_frames_than "$seen" || break
    seen=$(frames)
  done
  return 1
}

# Client points of buttons. Main window: "Enter New or Change Old Data" (1006) and
# "Exit Program" (1010). Enter Data selection: "1 Draw Ahead" (1022), "Enter/Change
# Data" (1020), "Exit" (1013). Enter New Data: "Save New Data and Exit" (1000).
declare -A client=([1006]="453 382" [1010]="279 291" [1022]="235 330" [1020]="473 340"
                   [1013]="473 400" [1000]="492 180")
# Number n's cell in Enter New Data's grid, a client point.
cell() { echo "$((41 * (($1 - 1) / 7) + 79)) $((39 * (($1 - 1) % 7) + 158))"; }
# A new draw of the given numbers entered from the main window, up to its Save:
# as lotto642-replay script lines, and with the mouse in the real window.
enter_draw_script() {
  printf 'button 1006\nbutton 1022\nbutton 1020\n'
  local n
  for n in "$@"; do printf 'click %s\n' "$(cell "$n")"; done
}
enter_draw() {
  local id n
  for id in 1006 1022 1020; do click ${client[$id]}; done
  for n in "$@"; do click $(cell "$n"); done
}
