#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no
# benchmark) into build-program/ and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-program -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQM820_BUILD_TESTS=OFF -DQM820_BUILD_BENCH=OFF >/dev/null
cmake --build build-program
exec build-program/QM820_VEriz "$@"
