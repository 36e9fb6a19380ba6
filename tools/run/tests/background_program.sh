# Sourced by the X server tests: the program under test runs in the
# background while the test drives its window.

# start_program <label> <stderr file> <command>...: starts it; sets pid.
start_program() {
  label=$1 stderr_file=$2
  shift 2
  "$@" 2>"$stderr_file" &
  pid=$!
}

# fail <why>: says why, with the program's standard error, and stops it.
fail() {
  echo "$label: $*" >&2
  echo "its standard error:" >&2
  cat "$stderr_file" >&2
  kill "$pid" 2>/dev/null
  exit 1
}

# expect_exit <code> <after what>: the program ends within 30 seconds with
# that exit code.
expect_exit() {
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the process still runs 30 seconds after $2"
  wait "$pid"
  local code=$?
  [ "$code" -eq "$1" ] || fail "exit code $code after $2"
}
