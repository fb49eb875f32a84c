#!/usr/bin/env bash
# Installs the npm packages pinned by a lockfile (npm ci), each folder only when what is
# installed there was not installed from its current lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."
for folder in tools/fonts; do
  stamp="$folder/node_modules/.installed-lock"
  if [ ! -f "$stamp" ] || ! cmp -s "$folder/package-lock.json" "$stamp"; then
    (cd "$folder" && CI=true NO_UPDATE_NOTIFIER=1 npm ci --no-audit --no-fund --silent)
    cp "$folder/package-lock.json" "$stamp"
  fi
done
