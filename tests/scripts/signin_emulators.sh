#!/usr/bin/env bash
# The account step (sign-in page, notifier, Google sign-in) against the Authentication
# emulator: cloud_emulators.sh starts and stops the emulators around the program.
# Usage: signin_emulators.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build_dir=$1
source_dir=$2
program="$build_dir/tests/app_register_emulator_tests"
[ -x "$program" ] || { echo "FAIL: $program not built"; exit 1; }
exec bash "$source_dir/tests/scripts/cloud_emulators.sh" "$build_dir" "$source_dir" "$program"
