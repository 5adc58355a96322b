#!/usr/bin/env bash
# The user's wait, measured from outside the program: the built program runs
# on an Xvfb display of its own, xdotool clicks a file in its list, and
# pictures of the window are taken in a loop (xwd) until they stop changing.
# The wait is the time from the click (the button's press) to the first
# picture of the final window, less half the time between pictures: the
# change came between that picture and the one before. Usage:
#   bench/outside_wait.sh [--sizes N[,N...]] [--clicks K] [--cores LIST] [--window-manager] [--verbose]
# --verbose prints, on the error stream, when after the click each picture changed.
# Record files are written in the same form as the benchmark's own; set
# QM820_OUTSIDE_FOLDER to keep them between runs (a temporary folder else).
# A file the benchmark wrote into QM820_BENCH_FOLDER is taken as it is (its
# lines are the same, and it is written much faster).
# --cores 0,1 shows a 2-core machine: the program and the display server run
# on those cores (taskset), the pictures are taken on the others, so that
# taking them does not slow the program down.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${QM820_PROGRAM:-$here/build/app/QM820_VEriz}"
sizes="1000000"
clicks=5
window_manager=false
verbose=false
pin=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes="$2"; shift 2 ;;
    --clicks) clicks="$2"; shift 2 ;;
    --window-manager) window_manager=true; shift ;;
    --verbose) verbose=true; shift ;;
    --cores) pin=(taskset -c "$2"); shift 2 ;;
    *) echo "usage: $0 [--sizes N[,N...]] [--clicks K] [--cores LIST] [--window-manager] [--verbose]" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "build the program first (scripts/build.sh): $program" >&2; exit 1; }

# Tools of this script alone, installed when missing.
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xwd >/dev/null || need+=(x11-apps)
if $window_manager && ! command -v openbox >/dev/null; then need+=(openbox); fi
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${need[@]}" >/dev/null
fi

scratch="$(mktemp -d)"
records_folder="${QM820_OUTSIDE_FOLDER:-$scratch}"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Lines as the benchmark writes them (bench/bench_support.cpp).
write_records() {
  python3 - "$1" "$2" <<'EOF'
import sys
count, path = int(sys.argv[1]), sys.argv[2]
with open(path + ".part", "w", newline="") as out:
    block = []
    for i in range(count):
        s = i % 86400
        block.append("%d\t2024/03/%02d\t%02d:%02d:%02d\t%.1f\t%.1f\t%d\t%.1f\t%.1f\t%d\r\n" % (
            i + 1, 1 + (i // 86400) % 28, s // 3600, s // 60 % 60, s % 60,
            25.0 + (i % 50) / 10.0, 24.5 + (i % 37) / 10.0, i % 100, 60.0,
            55.0 + (i % 91) / 10.0, i % 73))
        if len(block) == 100000:
            out.write("".join(block))
            block = []
    out.write("".join(block))
EOF
  mv "$2.part" "$2"
}

display=":$((100 + RANDOM % 800))"
"${pin[@]}" Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
if $window_manager; then
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

now() { date +%s%N; }

# Clicks row `row` of the file list and prints the milliseconds until the
# window's pictures stop changing, from the click to the first picture of
# the final window, and the mean time between pictures.
click_and_wait() {
  local window="$1" row="$2"
  # Window-relative: the list's first row is centred 34 px down, rows are 17 px.
  xdotool mousemove --window "$window" 60 $((34 + 17 * row))
  sleep 0.3
  local before last_change picture shown frames=0 start previous clicked
  before="$(xwd -id "$window" -silent | md5sum)"
  shown="$before"
  clicked="$(now)"
  previous="$clicked"
  # Not `xdotool click`: it waits 100 ms after the release before it returns.
  xdotool mousedown 1 mouseup 1
  last_change=""
  while :; do
    start="$(now)"
    picture="$(xwd -id "$window" -silent | md5sum)"
    frames=$((frames + 1))
    if [ "$picture" != "$shown" ]; then
      shown="$picture"
      # The change came between this picture and the one before.
      last_change=$(( (previous + start) / 2 ))
      if $verbose; then echo "  changed at $(( (start - clicked) / 1000000 )) ms" >&2; fi
    fi
    # Settled: no change for 1.5 s after the first one.
    if [ -n "$last_change" ] && [ $((start - last_change)) -gt 1500000000 ]; then break; fi
    if [ $((start - clicked)) -gt 120000000000 ]; then echo "the window never settled" >&2; return 1; fi
    previous="$start"
  done
  [ "$shown" != "$before" ] || { echo "the click changed nothing" >&2; return 1; }
  echo "$(( (last_change - clicked) / 1000 )) $(( (start - clicked) / frames / 1000 ))"
}

# Median, least and greatest of microsecond figures, as the benchmark prints them.
report() {
  local name="$1"; shift
  printf '%s\n' "$@" | sort -n | awk -v name="$name" '
    { v[NR] = $1 / 1000 }
    END { printf "%s: %.3f ms (min %.3f, max %.3f, %d runs)\n", name, v[int(NR / 2) + 1], v[1], v[NR], NR }'
}

if [ ${#pin[@]} -gt 0 ]; then
  # This shell and the picture takers it starts keep off the program's cores.
  others="$(python3 -c 'import os, sys; left = sorted(os.sched_getaffinity(0) - {int(c) for c in sys.argv[1].split(",")}); print(",".join(map(str, left)))' "${pin[2]}")"
  [ -n "$others" ] && taskset -pc "$others" $$ >/dev/null
fi

IFS=',' read -ra size_list <<<"$sizes"
for size in "${size_list[@]}"; do
  records="$records_folder/outside_$size.DAT"
  if [ -f "${QM820_BENCH_FOLDER:-/nonexistent}/bench_$size.DAT" ]; then
    records="$QM820_BENCH_FOLDER/bench_$size.DAT"
  fi
  [ -f "$records" ] || write_records "$size" "$records"
  program_folder="$scratch/program_$size"
  data_folder="$scratch/data_$size"
  mkdir -p "$program_folder" "$data_folder"
  # Its own folder, so that the settings it writes stay in the scratch.
  cp "$program" "$program_folder/"
  # Row 0 holds no records; rows 1 to 3 name the same file, taken in turn.
  : >"$data_folder/0_empty.DAT"
  for name in a b c; do ln -s "$records" "$data_folder/$name.DAT"; done
  QT_QPA_PLATFORM=xcb "${pin[@]}" "$program_folder/$(basename "$program")" "$data_folder" >/dev/null 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window="$(xdotool search --sync --onlyvisible --name 'QM820' | head -1)"
  sleep 1
  echo "# outside wait, $size records (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  read -r first interval < <(click_and_wait "$window" 1)
  report "click to the whole window painted, first in the process" "$first"
  waits=()
  intervals=()
  for i in $(seq "$clicks"); do
    sleep 1.5 # with the 1.5 s of settling: clicks 3 s apart
    read -r wait interval < <(click_and_wait "$window" $((i % 3 + 1)))
    waits+=("$wait")
    intervals+=("$interval")
  done
  report "click to the whole window painted, 3 s after the last" "${waits[@]}"
  report "time between pictures" "${intervals[@]}"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
done
