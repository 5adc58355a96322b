#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing
# QM820_VEriz needs. Safe to run again: it only installs what is missing.
# fp-utils-3.2.2 brings the help compiler (chmcmd); desktop-file-utils and
# appstream check the desktop entry; xchm is the viewer that opens the help,
# reached through the desktop's association (xdg-open, from xdg-utils).
# shared-mime-info and libglib2.0-bin (gio) check the record file type;
# lintian checks the Debian package; librsvg2-bin (rsvg-convert) and
# poppler-utils (pdftotext, pdfimages) read the chart drawings back in the
# tests.
# openbox is the window manager of the window tests (xprop, from x11-utils,
# tells when it is up).
# qt6-translations-l10n gives Qt's own dialogs their Chinese texts;
# qt6-l10n-tools compiles the program's English translation.
# locales makes de_DE.UTF-8, a locale with a decimal comma, for the test
# that the workbook's numbers keep their point.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3  # python3: scripts/check-layers.py
  qt6-base-dev qt6-qpa-plugins qt6-svg-dev libqcustomplot-dev libxlsxwriter-dev
  xvfb xauth x11-utils openbox fonts-noto-cjk unzip
  libxcb1-dev  # the benchmark waits for the X server through Qt's xcb connection
  fp-utils-3.2.2 desktop-file-utils appstream xchm xdg-utils
  shared-mime-info libglib2.0-bin lintian librsvg2-bin poppler-utils
  # clang and its libFuzzer runtime for the fuzz targets (scripts/fuzz.sh)
  clang-14 libclang-rt-14-dev
  # formatting and static analysis (scripts/check-format.sh, scripts/tidy.sh)
  clang-format-14 clang-tidy-14
  ccache  # keeps compiled objects across the builds of the scripts
  qt6-translations-l10n qt6-l10n-tools
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
if ! locale -a | grep -qx 'de_DE.utf8'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
