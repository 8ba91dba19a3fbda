#!/bin/sh
# The programs as packaged pass Debian's hardening-check (devscripts): PIE, stack protector,
# fortified functions, full RELRO and immediate binding, and control-flow protection where the
# C library's start files carry it.
# Usage: check_hardening.sh COMPILE_COMMANDS PROGRAM...
#
# Two of hardening-check's findings need the build's own word:
# - Fortify: a fortified call turns into its checking form (__memcpy_chk ...) only where the
#   compiler knows the size of the destination but not that the call stays within it; code
#   whose every such call has a size known to fit, or a destination of unknown size, has none,
#   and hardening-check then says "only unprotected functions found". So the build's compile
#   commands must define _FORTIFY_SOURCE, and hardening-check is not asked.
# - Control flow: the linker marks a program as CET-protected only when every object in it is,
#   the C library's start files (crt1.o) included; where they are not, no build can be.
set -u
commands=$1
shift
status=0

grep -q -- "-D_FORTIFY_SOURCE=[23]" "$commands" || {
  echo "FAIL: the compile commands do not define _FORTIFY_SOURCE"
  status=1
}

options=--nofortify
echo "waived: --nofortify: _FORTIFY_SOURCE is checked in the compile commands instead, since" \
  "code with no call whose destination size is known but not known to fit has no checking form"
crt1=$(${CXX:-c++} -print-file-name=crt1.o 2>/dev/null)
if ! readelf -n "$crt1" 2>/dev/null | grep -q "IBT"; then
  echo "waived: --nocfprotection: the C library's start files ($crt1) carry no CET marking," \
    "so no program linked with them can be marked"
  options="$options --nocfprotection"
fi

for program in "$@"; do
  # shellcheck disable=SC2086 # the options are words
  if ! hardening-check $options "$program"; then
    echo "FAIL: hardening-check $options $program"
    status=1
  fi
done
exit $status
