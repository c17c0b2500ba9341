#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail

# zbar-tools: the tests read the printed bar codes back with its zbarimg.
# xvfb, xauth, openbox, xdotool: the tests that run the program on a real X
# display with a window manager and type its keys.
# poppler-utils: the tests read printed PDF files back with its pdftotext.
# fonts-liberation: a face of Arial's widths, so the layouts' texts are
# measured (and tested to fit) as the printers' Arial draws them.
packages=(cmake ninja-build g++ pkg-config ccache
          qt6-base-dev libqt6sql6-sqlite libqt6opengl6-dev qt6-charts-dev
          libsqlite3-dev libssl-dev zlib1g-dev libzint-dev libxlsxwriter-dev libzip-dev mdbtools-dev fonts-dejavu-core
          zbar-tools poppler-utils fonts-liberation xvfb xauth openbox xdotool)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
