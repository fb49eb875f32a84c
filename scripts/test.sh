#!/usr/bin/env bash
# Sets up the machine, builds everything under AddressSanitizer and UBSan and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout, so that other checkouts share the compiler cache.
export CCACHE_BASEDIR="$PWD"
./scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test -j "$(nproc)"
