#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz into build-fuzz/ with clang 14
# and runs each one for a fixed number of executions, starting from its
# committed seeds (tests/fuzz/corpus/<target>). The smoke run that CI makes
# takes about a minute in all; a factor runs each target that many times
# longer:
#
#     scripts/fuzz.sh        # smoke run
#     scripts/fuzz.sh 100    # a long run
#
# New inputs go to build-fuzz/corpus/<target>; a crash is saved as
# build-fuzz/crash-* and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
factor=${1:-1}
scripts/install-deps.sh

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DQM820_FUZZ=ON -DQM820_BUILD_BENCH=OFF -DQM820_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target fuzz_targets

# Executions per target in the smoke run, each five to ten seconds.
declare -A runs=(
  [fuzz_text_number]=2000000
  [fuzz_line_reader]=200000
  [fuzz_record_file]=100000
  [fuzz_grid_file]=1000000
  [fuzz_settings_files]=100000
)
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for target in fuzz_text_number fuzz_line_reader fuzz_record_file fuzz_grid_file \
              fuzz_settings_files; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  count=$((runs[$target] * factor))
  echo "== $target: $count executions"
  log="build-fuzz/$target.log"
  options=()
  [ -f "tests/fuzz/$target.dict" ] && options+=(-dict="../tests/fuzz/$target.dict")
  if ! (cd build-fuzz && "./tests/fuzz/$target" -runs="$count" -max_len=4096 -timeout=10 \
          -rss_limit_mb=2048 -print_final_stats=1 "${options[@]}" "corpus/$target" \
          "../tests/fuzz/corpus/$target") >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$target failed; see $log"
    exit 1
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$log"
done
