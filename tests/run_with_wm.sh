#!/usr/bin/env bash
# Runs one test program on its own virtual X screen with a window manager
# (openbox), as on a desktop: frames, stacking, minimizing and focus are
# the window manager's. Usage: run_with_wm.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

if [ -z "${QM820_WM_DISPLAY_READY:-}" ]; then
  export QM820_WM_DISPLAY_READY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null || true' EXIT

# The window manager is up once it names its check window on the root.
for _ in $(seq 200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  kill -0 "$wm" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
  { echo "openbox did not come up" >&2; exit 1; }

# Tells the test that a window manager frames, stacks and focuses windows.
QM820_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$@"
