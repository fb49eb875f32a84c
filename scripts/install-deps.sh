#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: quiet when all is there.
set -euo pipefail

packages=(
  nodejs
  build-essential cmake ninja-build pkg-config clang-format git ccache
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-pdf-dev
  qt6-svg-dev qt6-tools-dev qcoro-qt6-dev qtkeychain-qt6-dev
  libsqlite3-dev libicu-dev librlottie-dev
  libtesseract-dev libleptonica-dev tesseract-ocr-eng
  qt6-multimedia-dev libpocketsphinx-dev pocketsphinx-en-us pocketsphinx-testdata
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-manrope fonts-roboto fonts-material-design-icons-iconfont fonts-nanum fonts-lohit-deva
  mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  xvfb xauth x11-utils libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Debian's nodejs comes without npm (other builds of nodejs bring their own).
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The pinned npm packages (the rounded icon font): installed from the lockfile when the
# installed tree does not match it.
./scripts/install-npm-tools.sh
