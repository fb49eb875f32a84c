#!/usr/bin/env bash
# Monkey test of the whole program: the test build runs under Xvfb with a window manager on the
# profile of a returning user (tasks, repeating ones with reminders, steps, lists, notes,
# events, categories) and gets seeded random keys and clicks inside its window for a bounded
# time per seed. A crash, a sanitizer report, an assertion or an early end fails the run; the
# seed and the last inputs are printed, so that the run can be repeated:
#   MONKEY_SEEDS="<seed>" MONKEY_SECONDS=<seconds> bash tests/scripts/monkey.sh build/test .
# Usage: monkey.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$1
source_dir=$2
exe="$build_dir/brevola"
seeder="$build_dir/monkey_profile"
# Seeds that found faults stay in this list; each fault has its own test, which names its seeds:
# 9 and 13 (tests/base/scheduler_test.cpp, a timer cancelled at exit), 17 and 33
# (tests/app/views/home_frame_test.cpp, the tasks changed while their rows were painted), 86
# (the same file, a task row deleted from the keyboard).
seeds=(${MONKEY_SEEDS:-9 13 17 33 86})
seconds=${MONKEY_SECONDS:-30}

[ -x "$exe" ] || { echo "FAIL: $exe not built"; exit 1; }
[ -x "$seeder" ] || { echo "FAIL: $seeder not built"; exit 1; }
for tool in Xvfb xwininfo xprop openbox; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing"; exit 1; }
done

# shellcheck source=support/x_session.sh
source "$source_dir/tests/scripts/support/x_session.sh"
# The program's folder for its data: Qt's application-local data folder of "brevola".
profile="$XDG_DATA_HOME/brevola"
start_xvfb 1280x900x24
export LSAN_OPTIONS="suppressions=$source_dir/tests/scripts/monkey_lsan.supp:print_suppressions=0"
# An abort (a failed assertion, a pure virtual call) prints its stack too.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_abort=1"

openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  { cat "$work/wm.log"; echo "FAIL: the window manager did not start"; exit 1; }

c++ -O1 -o "$work/close_window" "$source_dir/tests/scripts/x11_close_window.cpp" -lX11 &&
  c++ -O1 -o "$work/monkey" "$source_dir/tests/scripts/x11_monkey.cpp" -lX11 -lXtst ||
  { echo "FAIL: cannot build the input helpers"; exit 1; }

# What the program prints when something went wrong inside it: the sanitizers, assertions, an
# error that escaped a task nobody awaited, and the toolkit's error hook (a page that failed
# to build, Qt's critical messages). The start-up steps' failures of a machine without a
# cloud project are expected.
faults='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|ASSERT|Assertion .* failed|terminate called|Segmentation fault|Uncaught async error|\[error\] UI toolkit error hook'

failures=0
report() {
  local seed=$1 why=$2
  failures=$((failures + 1))
  echo "FAIL: seed $seed: $why"
  echo "  repeat: MONKEY_SEEDS=$seed MONKEY_SECONDS=$seconds bash tests/scripts/monkey.sh BUILD_DIR SOURCE_DIR"
  echo "  last inputs:"
  tail -n 25 "$work/inputs" 2>/dev/null | sed 's/^/    /'
  echo "  program output:"
  grep -v '^$' "$work/out" | head -n 120 | sed 's/^/    /'
}

for seed in "${seeds[@]}"; do
  rm -rf "$profile" "$work/inputs"
  mkdir -p "$profile"
  "$seeder" "$profile" >"$work/seed.log" 2>&1 || { cat "$work/seed.log"; echo "FAIL: seeding"; exit 1; }

  "$exe" >"$work/out" 2>&1 &
  pid=$!
  pids+=($pid)
  id=""
  for _ in $(seq 600); do  # a loaded machine starts the sanitized build slowly
    info=$(xwininfo -name Brevola 2>/dev/null) && grep -q "IsViewable" <<<"$info" &&
      id=$(awk '/Window id:/{print $4}' <<<"$info") && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$id" ]; then
    report "$seed" "no window titled Brevola"
    kill "$pid" 2>/dev/null
    continue
  fi
  sleep 1  # the home frame loads the profile

  "$work/monkey" "$id" "$seed" "$seconds" "$work/inputs"
  monkey=$?
  if [ "$monkey" -eq 3 ] || ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    report "$seed" "the program ended during the run (exit status $?)"
    continue
  fi
  [ "$monkey" -eq 0 ] || { report "$seed" "the input helper failed ($monkey)"; kill "$pid"; continue; }

  # Closed like a user closes it: the program ends by itself with exit code 0. A window still
  # there after 5 s is waiting for the user, as a user would find it: a page that holds
  # unsaved work asks before the window goes (as on Back), and an open file dialog keeps the
  # window behind it from closing. The user answers with Escape and closes again, at most
  # twice.
  "$work/close_window" "$id"
  for tick in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    if [ "$tick" -eq 50 ] || [ "$tick" -eq 100 ]; then
      echo "seed $seed: the window waits for the user; Escape, then closed again"
      "$work/monkey" "$id" --key Escape
      sleep 0.5
      "$work/close_window" "$id" 2>/dev/null
    fi
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    report "$seed" "the program did not end within 20 s of closing its window"
    continue
  fi
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ]; then
    report "$seed" "exit status $status after closing"
  elif grep -Eq "$faults" "$work/out"; then
    report "$seed" "a fault was reported"
  else
    echo "seed $seed: $(grep -c . "$work/inputs") inputs in ${seconds} s, no fault"
  fi
  # Only the seeded folder is the program's: nothing was written elsewhere under the home.
  if find "$HOME" -name shared_preferences.json | grep -qv "^$profile/"; then
    report "$seed" "the program used another data folder than $profile"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "monkey: ${#seeds[@]} seeds, no fault"
