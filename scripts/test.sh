#!/usr/bin/env bash
# Sets up the machine, builds everything under AddressSanitizer and UBSan and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout, so that other checkouts share the compiler cache.
export CCACHE_BASEDIR="$PWD"
./scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test -j "$(nproc)" -LE emulators
# The emulator scripts, alone one after another. Their peers are Java and Node processes
# started anew on ports chosen just before: an attempt that fails is run once more, and the
# failed attempt's output, emulator logs included, stays in the log.
ctest --preset test -L emulators --repeat until-pass:2 --output-on-failure
