#!/usr/bin/env bash
# The screen-reader tests on a desktop session with the accessibility bus: a session bus of
# its own, the AT-SPI bus launcher (which starts the accessibility bus and its registry),
# screen reading switched on as a screen reader switches it on, and the test programs on the
# X11 platform under Xvfb, where the toolkit's AT-SPI bridge is live. There the bridge reads
# every accessible interface the tests touch and the alerts (the snackbar, the dialogs) are
# raised for real.
# Usage: accessibility_bus.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$1
source_dir=$2
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing"; exit 1; }
done
[ -x "$launcher" ] || { echo "FAIL: $launcher missing"; exit 1; }
for program in app_shell_tests app_views_tests; do
  [ -x "$build_dir/tests/$program" ] || { echo "FAIL: $program not built"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/dbus.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
[ -s "$work/bus" ] || { cat "$work/dbus.log"; echo "FAIL: no session bus"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
bus=""
for _ in $(seq 100); do
  bus=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | grep -o 'unix:[^"]*')
  [ -n "$bus" ] && break
  sleep 0.1
done
[ -n "$bus" ] || { cat "$work/launcher.log"; echo "FAIL: no accessibility bus"; exit 1; }
# What a screen reader does when it starts: applications then switch their bridges on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
  variant:boolean:true >/dev/null || { echo "FAIL: cannot switch screen reading on"; exit 1; }

export BREVOLA_ACCESSIBILITY_BUS=1 QT_QPA_PLATFORM=xcb
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/support/lsan.supp:print_suppressions=0}
failures=0
run() {
  local program=$1 filter=$2
  if ! "$build_dir/tests/$program" --gtest_filter="$filter" >"$work/$program.log" 2>&1; then
    cat "$work/$program.log"
    echo "FAIL: $program $filter"
    failures=$((failures + 1))
  elif grep -q "SKIPPED" "$work/$program.log"; then
    cat "$work/$program.log"
    echo "FAIL: $program skipped tests: the bridge did not come on"
    failures=$((failures + 1))
  fi
}
run app_shell_tests 'SnackbarTest.*:FeedbackScalingTest.*'
# (Tab order needs a window manager's focus under X11, so the Tab walk stays offscreen.)
run app_views_tests 'ScreenReader.*:AccessibilityTree.*:HomeFrame.Deleting*'
[ "$failures" -eq 0 ] && echo "PASS: accessibility bus"
exit "$failures"
