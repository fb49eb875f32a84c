#!/usr/bin/env bash
# Installs the npm test peers of tests/peers (the Authentication and Functions emulators of
# firebase-tools, and the functions SDK of the test functions in tests/peers/functions)
# exactly as the lockfile pins them. Quiet when the installed tree matches the lockfile.
# Package install scripts are not run: the emulator needs none of them.
set -euo pipefail
cd "$(dirname "$0")/../tests/peers"

command -v npm >/dev/null || { echo "install-test-peers: npm is missing (scripts/install-deps.sh installs it)"; exit 1; }

stamp=node_modules/.brevola-lock.sha256
want=$(sha256sum package-lock.json | cut -d' ' -f1)
if [ -x node_modules/.bin/firebase ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  exit 0
fi

echo "Installing the test peers (npm ci in tests/peers)"
export CI=true NO_UPDATE_NOTIFIER=1 NPM_CONFIG_UPDATE_NOTIFIER=false
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null
echo "$want" > "$stamp"
