#!/usr/bin/env bash
# Installs the Debian 12 packages that building and running the program need;
# with --tests also those only the tests, the benchmarks and the header check
# use (GoogleTest, clang, the outside checkers, the spreadsheet round trip).
# Only what is missing is installed; running it again changes nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  zlib1g-dev libpcre2-dev libssl-dev libcurl4-openssl-dev libpugixml-dev libqpdf-dev
  fonts-liberation2 adwaita-icon-theme
)
if [ "${1:-}" = "--tests" ]; then
  PACKAGES+=(
    git clang clang-tools libgtest-dev libgmock-dev
    libxml2-utils qpdf poppler-utils python3 unzip valgrind
    libreoffice-calc-nogui
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
