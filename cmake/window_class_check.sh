#!/bin/sh
# Usage: window_class_check.sh PROGRAM DESKTOP_ENTRY, on an X display (the
# test runs it under xvfb-run). Starts the program and checks that its main
# window reports in WM_CLASS the class the entry's StartupWMClass names:
# that is how task bars and docks put the window under the entry's icon.
set -eu
program=$1
entry=$2

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
if [ -z "$expected" ]; then
  echo "$entry names no StartupWMClass" >&2
  exit 1
fi

home=$(mktemp -d)
HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

# The program is the only client of this X server: the first top-level
# window with a WM_CLASS is its main window.
for attempt in $(seq 1 150); do
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    reported=$(xprop -id "$id" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
    if [ -n "$reported" ]; then
      if [ "$reported" = "$expected" ]; then
        echo "WM_CLASS class \"$reported\" matches StartupWMClass"
        exit 0
      fi
      echo "the window reports WM_CLASS class \"$reported\", the entry names \"$expected\"" >&2
      exit 1
    fi
  done
  kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing a window" >&2; exit 1; }
  sleep 0.2
done
echo "no window with a WM_CLASS appeared within 30 s" >&2
exit 1
