#!/usr/bin/env bash
# Formats every source and header of the program, the tests and the
# benchmark in place as .clang-format says (clang-format-14), the files
# that scripts/check-format.sh checks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
find core platform windows app tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format-14 --style=file -i
