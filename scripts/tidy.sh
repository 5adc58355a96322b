#!/usr/bin/env bash
# Runs clang-tidy-14 with the checks of .clang-tidy over the program's own
# sources (core, platform, windows, app; not the tests, the benchmark or
# the generated files), two at a time, on the compile commands of build/;
# any finding fails. Configures build/ when it has no compile commands yet
# (scripts/test.sh leaves them there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

[ -f build/compile_commands.json ] ||
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
run-clang-tidy-14 -p build -j 2 -quiet "^$PWD/(core|platform|windows|app)/"
