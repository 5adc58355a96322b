#!/usr/bin/env bash
# Checks that every source and header of the program, the tests and the
# benchmark is formatted as .clang-format says (clang-format-14); lists the
# files that are not and fails. scripts/format.sh formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

unformatted=()
while IFS= read -r -d '' file; do
  clang-format-14 --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
done < <(find core platform windows app tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ ${#unformatted[@]} -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}"
  echo "${#unformatted[@]} files differ from .clang-format; scripts/format.sh formats them"
  exit 1
fi
echo "formatting: all files as .clang-format says"
