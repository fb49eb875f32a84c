#!/usr/bin/env bash
# Builds the Windows host with mingw-w64 (preset "windows") and runs its tests under wine on a
# throwaway prefix and a private X display. Usage: windows_host.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

SOURCE_DIR=$(cd "${2:-$(dirname "$0")/../..}" && pwd)
BUILD_DIR=$(mkdir -p "${1:-$SOURCE_DIR/build/test}" && cd "${1:-$SOURCE_DIR/build/test}" && pwd)
# The cross build lives inside the build folder this test was given.
WINDOWS_BUILD="$BUILD_DIR/windows"
started=$(date +%s)

for tool in x86_64-w64-mingw32-g++-posix wine Xvfb; do
    if ! command -v "$tool" >/dev/null; then
        echo "missing $tool: run scripts/install-deps.sh" >&2
        exit 1
    fi
done

cd "$SOURCE_DIR"
export CCACHE_BASEDIR="$SOURCE_DIR"
cmake --preset windows -B "$WINDOWS_BUILD" >/dev/null
cmake --build "$WINDOWS_BUILD" -j "$(nproc)"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    WINEPREFIX="$work/prefix" timeout 20 wineserver -k >/dev/null 2>&1 || true
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A free display: the first number without a lock file whose server starts.
for display in $(seq 91 140); do
    [ -e "/tmp/.X$display-lock" ] && continue
    Xvfb ":$display" -screen 0 1920x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    sleep 0.5
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=":$display"
        break
    fi
    xvfb_pid=""
done
if [ -z "$xvfb_pid" ]; then
    echo "no free X display" >&2
    exit 1
fi

# No Mono/Gecko installers, and no debugger that would wait on a crash instead of failing.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
timeout 300 wineboot -i >/dev/null 2>&1
# Without a window manager, wine waits seconds for every shown window to be unmapped.
timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
timeout 60 wineserver -w || true
echo "wine prefix ready after $(( $(date +%s) - started )) s"

tests_exe="$WINDOWS_BUILD/tests/host_win/brevola_host_tests.exe"
# The process tests start brevola.exe from beside the test program.
cp "$WINDOWS_BUILD/host/brevola.exe" "$(dirname "$tests_exe")/"
set +e
timeout 600 wine "$tests_exe" 2>"$work/stderr.log" | tee "$work/out.log"
status=${PIPESTATUS[0]}
set -e
last=$(tail -n 1 "$work/out.log" | tr -d '\r')
echo "windows host tests took $(( $(date +%s) - started )) s in all"
if [ "$status" -ne 0 ] || ! [[ "$last" =~ ^[0-9]+\ passed,\ 0\ failed$ ]]; then
    echo "Windows host tests failed (exit $status): $last" >&2
    tail -n 20 "$work/stderr.log" >&2 || true
    exit 1
fi
