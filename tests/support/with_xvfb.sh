#!/bin/bash
# Runs a command under an X server of its own (Xvfb, 1024 x 768 x 24 unless --screen
# says otherwise). The display number is drawn at random from a wide range rather
# than the lowest free one: with many tests starting and ending servers side by side,
# a low number is handed on from one server to the next within moments, and a client
# could then meet the wrong one (xvfb-run -a and -displayfd alone both did that).
#   with_xvfb.sh [--screen WxHxD] COMMAND [ARGS...]
set -u
screen=1024x768x24
if [[ ${1:-} == --screen ]]; then screen=$2; shift 2; fi
ready=$(mktemp)
server=
trap '[[ -n $server ]] && { kill $server 2>/dev/null; wait $server 2>/dev/null; }; rm -f "$ready"' EXIT

# Starts Xvfb on display $1; true once it has said it is ready.
start_server() {
  : >"$ready"
  # -noreset: a server resets when its last client leaves, and refuses connections
  # meanwhile; a test that starts a program again, or opens the display after one
  # has ended, would meet that now and then on a busy machine.
  Xvfb ":$1" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
  server=$!
  for ((i = 0; i < 400; ++i)); do
    [[ -s $ready ]] && return 0
    kill -0 $server 2>/dev/null || { wait $server 2>/dev/null; server=; return 1; }
    sleep 0.05
  done
  return 1
}

for ((attempt = 0; attempt < 20; ++attempt)); do
  display=$((100 + (RANDOM * 32768 + RANDOM) % 60000))
  start_server "$display" && break
  [[ -n $server ]] && { kill $server 2>/dev/null; wait $server 2>/dev/null; server=; }
done
[[ -n $server ]] || { echo "with_xvfb: no X server would start" >&2; exit 1; }
DISPLAY=:$display "$@"
