#!/usr/bin/env bash
# Whole-program test of the Linux host under Xvfb: the window "Brevola" appears at its place
# and size for the screen's scale, closes like a user closes it with exit code 0, and a data
# folder without app.so ends the program with exit code 1 and no window.
# Usage: linux_host.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$1
source_dir=$2
exe="$build_dir/brevola"
[ -x "$exe" ] || { echo "FAIL: $exe not built"; exit 1; }
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "FAIL: Xvfb/xwininfo missing"; exit 1; }

# shellcheck source=support/x_session.sh
source "$source_dir/tests/scripts/support/x_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_xvfb 2400x1700x24
# Under the sanitizers a leak fails the exit code; system libraries' own leaks are known.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/support/lsan.supp:print_suppressions=0}

c++ -O1 -o "$work/close_window" "$source_dir/tests/scripts/x11_close_window.cpp" -lX11 ||
  { echo "FAIL: cannot build the close helper"; exit 1; }

# Waits until the process ends (at most $2 tenths of a second); its exit code in $status.
wait_exit() {
  local pid=$1 limit=$2
  for _ in $(seq "$limit"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=timeout
  else
    wait "$pid"
    status=$?
  fi
}

# Screen scale (DPI / 96), expected x, y, width, height: 1100 x 780 at (10, 10) in units of
# 96 DPI. Qt places windows in device-independent units, so only scales that map the origin
# onto whole units are exact; 1.5 is the 144-DPI screen.
cases=(
  "1 10 10 1100 780"
  "1.5 15 15 1650 1170"
  "2 20 20 2200 1560"
)
for c in "${cases[@]}"; do
  read -r scale ex ey ew eh <<<"$c"
  QT_SCALE_FACTOR=$scale "$exe" first "second arg" >"$work/out" 2>&1 &
  pid=$!
  pids+=($pid)
  info=""
  for _ in $(seq 300); do
    info=$(xwininfo -name Brevola 2>/dev/null) && grep -q "IsViewable" <<<"$info" && break
    info=""
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$info" ]; then
    fail "scale $scale: no visible window titled Brevola"
    cat "$work/out"
    kill "$pid" 2>/dev/null
    continue
  fi
  geometry=$(awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                  /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}' <<<"$info")
  [ "$geometry" = "$ex $ey $ew $eh" ] || fail "scale $scale: window at $geometry, expected $ex $ey $ew $eh"

  id=$(awk '/Window id:/{print $4}' <<<"$info")
  "$work/close_window" "$id" || fail "scale $scale: could not send the close message"
  wait_exit "$pid" 300
  [ "$status" = 0 ] || { fail "scale $scale: exit status $status after closing, expected 0"; cat "$work/out"; }
done

# What the runs stored went to the temporary home.
find "$XDG_DATA_HOME" -name shared_preferences.json | grep -q . ||
  fail "no preferences under the temporary home $HOME"

# A data folder without the app library: exit code 1, no window.
mkdir -p "$work/bare/data"
cp "$exe" "$work/bare/brevola"
"$work/bare/brevola" >"$work/out" 2>&1 &
pid=$!
pids+=($pid)
wait_exit "$pid" 300
[ "$status" = 1 ] || { fail "missing app.so: exit status $status, expected 1"; cat "$work/out"; }
xwininfo -name Brevola >/dev/null 2>&1 && fail "missing app.so: a window was shown"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "linux host: all checks passed"
