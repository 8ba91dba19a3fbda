# The check of a tool's command line, case by case, for the scripts that source it with $tool
# set: `check STATUS STDOUT STDERR ARGUMENT...` runs the tool with the arguments and counts in
# $failures each case whose exit status or output is not as wanted. "-" wants a stream empty;
# any other pattern is an extended regular expression that some line must match.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# check STATUS STDOUT STDERR ARGUMENT...
check() {
  want_status=$1 want_out=$2 want_err=$3
  shift 3
  "$tool" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  problem=""
  [ "$status" -eq "$want_status" ] || problem="status $status, not $want_status"
  # Whatever the input, a message is short and holds no control character: it cannot echo a
  # hostile file or drive the terminal.
  if LC_ALL=C grep -q "$(printf '[\001-\010\013-\037\177]')" "$tmp/err"; then
    problem="$problem; stderr holds a control character"
  fi
  if [ "$(awk 'length($0) > 240' "$tmp/err" | wc -l)" -ne 0 ]; then
    problem="$problem; stderr has a line over 240 characters"
  fi
  for stream in out err; do
    if [ "$stream" = out ]; then want=$want_out; else want=$want_err; fi
    if [ "$want" = "-" ]; then
      [ -s "$tmp/$stream" ] && problem="$problem; std$stream is not empty"
    elif ! grep -Eq -- "$want" "$tmp/$stream"; then
      problem="$problem; std$stream has no line matching $want"
    fi
  done
  if [ -n "$problem" ]; then
    echo "FAIL $(basename "$tool") $*: $problem"
    sed 's/^/  stdout: /' "$tmp/out" | head -n 5
    sed 's/^/  stderr: /' "$tmp/err" | head -n 5
    failures=$((failures + 1))
  fi
}

