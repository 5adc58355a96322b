#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Under CI (CI=true)
# a compiler warning fails the build; elsewhere warnings stay warnings.
# The build also writes build/compile_commands.json for scripts/tidy.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cxxflags=""
[ "${CI:-}" = true ] && cxxflags="-Werror"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
scripts/build.sh -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${launcher[@]}"
cd build
ctest -j2 --output-on-failure --timeout 600
