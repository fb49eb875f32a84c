#!/usr/bin/env bash
# The settings page's sign-out and account deletion against the Authentication and Cloud
# Firestore emulators: cloud_emulators.sh starts and stops them around the program.
# Usage: settings_emulators.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build_dir=$1
source_dir=$2
program="$build_dir/tests/app_settings_emulator_tests"
[ -x "$program" ] || { echo "FAIL: $program not built"; exit 1; }
exec bash "$source_dir/tests/scripts/cloud_emulators.sh" "$build_dir" "$source_dir" "$program"
