#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing
# QM820_VEriz needs. Safe to run again: it only installs what is missing.
# fp-utils-3.2.2 brings the help compiler (chmcmd); desktop-file-utils and
# appstream check the desktop entry; xchm is the viewer that opens the help,
# reached through the desktop's association (xdg-open, from xdg-utils).
# shared-mime-info and libglib2.0-bin (gio) check the record file type;
# lintian checks the Debian package; poppler-utils (pdftotext) reads back
# the printed pages of the printing tests.
# openbox is the window manager of the window tests (xprop, from x11-utils,
# tells when it is up).
# qt6-translations-l10n gives Qt's own dialogs their Chinese texts;
# qt6-l10n-tools compiles the program's English translation.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3  # python3: scripts/check-layers.py
  qt6-base-dev qt6-qpa-plugins libqcustomplot-dev libxlsxwriter-dev
  xvfb xauth x11-utils openbox fonts-noto-cjk unzip
  libxcb1-dev  # the benchmark waits for the X server through Qt's xcb connection
  fp-utils-3.2.2 desktop-file-utils appstream xchm xdg-utils
  shared-mime-info libglib2.0-bin lintian poppler-utils
  # clang and its libFuzzer runtime for the fuzz targets (scripts/fuzz.sh)
  clang-14 libclang-rt-14-dev
  # formatting and static analysis (scripts/check-format.sh, scripts/tidy.sh)
  clang-format-14 clang-tidy-14
  ccache  # keeps compiled objects across the builds of the scripts
  qt6-translations-l10n qt6-l10n-tools
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
