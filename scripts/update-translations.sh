#!/usr/bin/env bash
# Refreshes translations/qm820_veriz_en.ts from the tr() texts of the
# sources (Qt Linguist's lupdate, from qt6-l10n-tools); translate the new
# entries with Qt Linguist or by hand, the build compiles the file.
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/lib/qt6/bin/lupdate -locations none -no-obsolete core platform windows \
  -ts translations/qm820_veriz_en.ts
