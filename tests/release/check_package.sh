#!/bin/sh
# The Debian package as CPack makes it from this build: made into OUT, unpacked into OUT/root
# with dpkg-deb -x, with the files, dependencies and description it must have, and each program
# run from the unpacked tree. The tmux smoke test then runs the programs from OUT/root.
# Usage: check_package.sh BUILD_DIR OUT VERSION
set -u
programs="$(for name in $("$(dirname "$0")/../../scripts/list-programs"); do echo "${name}_consult"; done) consult_paths"
build=$1
out=$2
version=$3
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$(ls "$out"/*.deb)
dpkg-deb -x "$deb" "$out/root" || exit 1
echo "package: $(basename "$deb")"

for file in $(for program in $programs; do echo "bin/$program share/man/man1/$program.1"; done) \
    share/doc/consult/copyright share/doc/consult/README.md share/doc/consult/LICENSE \
    share/doc/consult/CHANGELOG.md share/doc/consult/docs/vision.svg; do
  [ -s "$out/root/usr/$file" ] || fail "the package has no /usr/$file"
done

[ "$(dpkg-deb -f "$deb" Package)" = consult ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for library in libc6 libncursesw6 libtinfo6; do
  echo "$depends" | grep -q -E "(^|, )$library( |,|$)" || fail "Depends lacks $library: $depends"
done
dpkg-deb -f "$deb" Description | grep -q "guide, not a diagnosis" ||
  fail "no description: $(dpkg-deb -f "$deb" Description)"

for program in $programs; do
  # The first line names the program and its version; copyright and licence follow.
  shown=$("$out/root/usr/bin/$program" --version </dev/null | head -n 1)
  [ "$shown" = "$program $version" ] || fail "$program --version from the package: $shown"
done
"$out/root/usr/bin/consult_paths" --help </dev/null | grep -q "^Usage: consult_paths" ||
  fail "consult_paths --help from the package"

[ "$status" -ne 0 ] || echo "package contents, dependencies and programs as expected"
exit $status
