#!/bin/bash
# Runs a command under an X server of its own (Xvfb, 1024 x 768 x 24 unless --screen
# says otherwise) on a display number the server picks itself (-displayfd): tests
# that run side by side never share a server or race for a number, as xvfb-run -a can.
#   with_xvfb.sh [--screen WxHxD] COMMAND [ARGS...]
set -u
screen=1024x768x24
if [[ ${1:-} == --screen ]]; then screen=$2; shift 2; fi
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$ready" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$ready"' EXIT
for ((i = 0; i < 400; ++i)); do
  [[ -s $ready ]] && break
  kill -0 $server 2>/dev/null || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
display=$(head -n 1 "$ready")
[[ -n $display ]] || { echo "with_xvfb: Xvfb gave no display within 20 s" >&2; exit 1; }
DISPLAY=:$display "$@"
