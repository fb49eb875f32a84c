#!/usr/bin/env bash
# Starts the Cloud Firestore emulator (with firestore.rules), the Authentication emulator and
# the Functions emulator (serving the test functions of tests/peers/functions) on free ports
# of 127.0.0.1 for the project demo-brevola, runs the cloud clients' emulator tests against
# them (or the command given after the two folders) and stops them.
# Usage: cloud_emulators.sh BUILD_DIR SOURCE_DIR [COMMAND ARGS...]
set -uo pipefail

build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
shift 2
project=demo-brevola
firestore_emulator=/usr/lib/google-cloud-sdk/platform/cloud-firestore-emulator/cloud_firestore_emulator
firebase="$source_dir/tests/peers/node_modules/.bin/firebase"

[ -x "$firestore_emulator" ] || { echo "FAIL: the Cloud Firestore emulator is missing: $firestore_emulator"; exit 1; }
command -v java >/dev/null || { echo "FAIL: java is missing (scripts/install-deps.sh installs openjdk-17-jre-headless)"; exit 1; }
command -v node >/dev/null || { echo "FAIL: node is missing (scripts/install-deps.sh installs it)"; exit 1; }
[ -x "$firebase" ] || { echo "FAIL: firebase-tools is missing: run scripts/install-test-peers.sh"; exit 1; }

# Without a command: the cloud clients' tests, then the synchronisation engine's and the
# shared items'.
programs=()
if [ $# -eq 0 ]; then
  for p in cloud_emulator_tests sync_emulator_tests collaboration_emulator_tests; do
    [ -x "$build_dir/tests/$p" ] || { echo "FAIL: $build_dir/tests/$p not built"; exit 1; }
    programs+=("$build_dir/tests/$p")
  done
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Five ports the system chose as free (held together, then let go).
read -r fs_port auth_port hub_port log_port functions_port < <(node -e '
  const net = require("net"); const servers = []; const ports = [];
  const next = () => { if (servers.length === 5) { console.log(ports.join(" ")); servers.forEach(s => s.close()); return; }
    const s = net.createServer(); servers.push(s);
    s.listen(0, "127.0.0.1", () => { ports.push(s.address().port); next(); }); };
  next();')

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
wait_port() {
  local port=$1 name=$2 log=$3
  for _ in $(seq 600); do
    listening "$port" && return 0
    sleep 0.1
  done
  echo "FAIL: the $name emulator did not start on port $port"; cat "$log"; exit 1
}

setsid "$firestore_emulator" start --host=127.0.0.1 --port="$fs_port" \
  --rules="$source_dir/firestore.rules" --project_id="$project" >"$work/firestore.log" 2>&1 &
pids+=($!)

# The functions' folder as firebase.json names it: relative to the file.
functions_source=$(realpath --relative-to="$work" "$source_dir/tests/peers/functions")
cat >"$work/firebase.json" <<JSON
{"functions": {"source": "$functions_source"},
 "emulators": {"auth": {"host": "127.0.0.1", "port": $auth_port},
               "functions": {"host": "127.0.0.1", "port": $functions_port},
               "hub": {"host": "127.0.0.1", "port": $hub_port},
               "logging": {"host": "127.0.0.1", "port": $log_port},
               "ui": {"enabled": false}}}
JSON
(cd "$work" && CI=true NO_UPDATE_NOTIFIER=1 FIREBASE_CLI_EXPERIMENTS= \
  exec setsid "$firebase" emulators:start --only auth,functions --project "$project" >"$work/auth.log" 2>&1) &
pids+=($!)

wait_port "$fs_port" "Cloud Firestore" "$work/firestore.log"
wait_port "$auth_port" "Authentication" "$work/auth.log"
wait_port "$functions_port" "Functions" "$work/auth.log"
# The functions are loaded once the emulators say they are ready.
for _ in $(seq 600); do
  grep -q "All emulators ready" "$work/auth.log" && break
  sleep 0.1
done
grep -q "Loaded functions definitions" "$work/auth.log" || { echo "FAIL: the test functions did not load"; cat "$work/auth.log"; exit 1; }

export FIRESTORE_EMULATOR_HOST="127.0.0.1:$fs_port"
export FIREBASE_AUTH_EMULATOR_HOST="127.0.0.1:$auth_port"
export FUNCTIONS_EMULATOR_HOST="127.0.0.1:$functions_port"
export BREVOLA_CLOUD_PROJECT_ID="$project"
export BREVOLA_SOURCE_DIR="$source_dir"
export QT_QPA_PLATFORM=offscreen
# The emulator's process group, for tests that stop it for a while (SIGSTOP / SIGCONT).
export BREVOLA_FIRESTORE_EMULATOR_PGID="${pids[0]}"
if [ ${#programs[@]} -gt 0 ]; then
  status=0
  for p in "${programs[@]}"; do "$p" || status=$?; done
else
  "$@"
  status=$?
fi
[ $status -eq 0 ] || { echo "--- firestore emulator log"; tail -n 40 "$work/firestore.log"; echo "--- auth and functions emulator log"; tail -n 40 "$work/auth.log"; }
exit $status
