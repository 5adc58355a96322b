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
  local pid=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

fail() {
  echo "$1 did not start:" >&2
  cat "$work"/*.log >&2
  exit 1
}

# Xvfb picks a free display itself and names it once it takes clients, so
# tests started at the same time never share a screen. When many start at
# once a server may still lose its display; then another is started.
display_answers() { xprop -root >/dev/null 2>&1; }
for attempt in 1 2 3; do
  rm -f "$work/display"
  # -noreset: the server would otherwise reset when the probe below, its
  # only client, leaves, and a window manager connecting then is refused.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  server=$!
  if wait_for "$server" test -s "$work/display"; then
    export DISPLAY=":$(head -n 1 "$work/display")"
    wait_for "$server" display_answers && break
  fi
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=
  [ "$attempt" = 3 ] && fail Xvfb
done

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_for "$wm" wm_ready || fail openbox

# Tells the test that a window manager frames, stacks and focuses windows.
QM820_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$@"
