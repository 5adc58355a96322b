#!/usr/bin/env bash
# Runs one test program on its own virtual X screen with a window manager
# (openbox), as on a desktop: frames, stacking, minimizing and focus are
# the window manager's. Usage: run_with_wm.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

work=$(mktemp -d)
cleanup() {
  for pid in ${wm:-} ${server:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 20 s for a condition, as long as process $1 lives.
wait_for() {
  local pid=$1 what=$2
  shift 2
  for _ in $(seq 200); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "$what did not start:" >&2
  cat "$work"/*.log >&2
  exit 1
}

# Xvfb picks a free display itself and names it once it takes clients, so
# tests started at the same time never share a screen.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
wait_for "$server" Xvfb test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_for "$wm" openbox wm_ready
kill -0 "$wm" 2>/dev/null || { echo "openbox stopped:" >&2; cat "$work/openbox.log" >&2; exit 1; }

# Tells the test that a window manager frames, stacks and focuses windows.
QM820_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$@"
