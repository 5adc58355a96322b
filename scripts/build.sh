#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info). Arguments go
# to CMake's configure step, e.g. scripts/build.sh -DCMAKE_CXX_FLAGS=-Werror.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build
