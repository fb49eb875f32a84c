#!/usr/bin/env bash
# Installs every Debian package the project needs, then the npm test peers. Idempotent: quiet
# when all is there.
set -euo pipefail

packages=(
  nodejs
  build-essential cmake ninja-build pkg-config clang-format git ccache
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-pdf-dev
  qt6-svg-dev qt6-tools-dev qcoro-qt6-dev qtkeychain-qt6-dev
  libsqlite3-dev libicu-dev librlottie-dev zlib1g-dev
  libtesseract-dev libleptonica-dev tesseract-ocr-eng
  qt6-multimedia-dev libpocketsphinx-dev pocketsphinx-en-us pocketsphinx-testdata
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-manrope fonts-roboto fonts-material-design-icons-iconfont fonts-nanum fonts-lohit-deva
  fonts-urw-base35
  mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
  xvfb xauth x11-utils libx11-dev libxtst-dev openbox
  openjdk-17-jre-headless
  dbus-daemon dbus-bin at-spi2-core python3-dbusmock
  dunst
)
# Node.js and npm run the Authentication emulator of the cloud tests; a machine that has them
# from elsewhere keeps its own.
if ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

"$(dirname "$0")/install-test-peers.sh"

# The planner's polkit action (opening the locked tasks), where the desktop's polkit authority
# reads the actions of installed programs.
policy="$(dirname "$0")/../host_linux/polkit/app.brevola.planner.policy"
installed_policy=/usr/share/polkit-1/actions/app.brevola.planner.policy
if ! cmp -s "$policy" "$installed_policy"; then
  $SUDO install -D -m 644 "$policy" "$installed_policy"
fi

# The Cloud Firestore emulator comes with the machine (its package cannot be installed here).
firestore_emulator=/usr/lib/google-cloud-sdk/platform/cloud-firestore-emulator/cloud_firestore_emulator
[ -x "$firestore_emulator" ] || echo "warning: $firestore_emulator is missing: the cloud emulator tests will fail"

# The pinned npm packages (the rounded icon font): installed from the lockfile when the
# installed tree does not match it.
"$(dirname "$0")/install-npm-tools.sh"
