#!/bin/sh
# `cmake --install` of a build under umask 077, into a prefix that does not exist yet: every
# directory it makes (the prefix included) and every program must come out rwxr-xr-x, every
# other file rw-r--r--, as the install rules give them, whatever the installer's umask.
# Usage: check_install_modes.sh CMAKE BUILD_DIR OUT
set -u
cmake=$1
build=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
prefix=$out/prefix
if ! (umask 077 && "$cmake" --install "$build" --prefix "$prefix") >"$out/install.log" 2>&1; then
  echo "FAIL: the install failed: $(cat "$out/install.log")"
  exit 1
fi
[ -x "$prefix/bin/pupil_consult" ] || { echo "FAIL: no bin/pupil_consult installed"; exit 1; }
wrong=$(find "$prefix" \( -type d -o -type f -perm -u+x \) ! -perm 755 -printf '%m %P\n'
  find "$prefix" -type f ! -perm -u+x ! -perm 644 -printf '%m %P\n')
if [ -n "$wrong" ]; then
  echo "FAIL: installed under umask 077 with other permissions than the install rules':"
  echo "$wrong"
  exit 1
fi
echo "installed under umask 077: $(find "$prefix" -type d | wc -l) directories rwxr-xr-x, the programs rwxr-xr-x, every other file rw-r--r--"
