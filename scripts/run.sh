#!/usr/bin/env bash
# Sets up the machine, builds the planner and starts it. Arguments are passed to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/brevola "$@"
