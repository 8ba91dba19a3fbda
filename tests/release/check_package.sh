#!/bin/sh
# The Debian package as CPack makes it from this build: made into OUT, checked by lintian where
# it is installed (every tag shown, and only those of lintian-accepted-tags allowed), unpacked
# into OUT/root with dpkg-deb -x, with the
# files, dependencies and description it must have, and each program run from the unpacked
# tree. The tmux smoke test then runs the programs from OUT/root.
# Usage: check_package.sh BUILD_DIR OUT VERSION PACKAGE CHANGELOG [MAINTAINER [HOMEPAGE]]
#   Without MAINTAINER (the build names none), a stand-in signs the package made for the test.
#   HOMEPAGE is the build's CONSULT_HOMEPAGE: the package's Homepage field, or none when empty.
set -u
names=$("$(dirname "$0")/../../scripts/list-programs") || exit 1
programs="$(for name in $names; do echo "${name}_consult"; done) eyecare_consult_paths"
build=$1
out=$2
version=$3
package=$4
changelog=$5
maintainer=${6:-}
homepage=${7:-}
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

rm -rf "$out"
mkdir -p "$out"
config=$build/CPackConfig.cmake
if [ -z "$maintainer" ]; then
  config=$out/CPackConfig.cmake
  cp "$build/CPackConfig.cmake" "$config"
  echo 'set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Package Test <package-test@eyecare-consult.test>")' >>"$config"
fi
if ! cpack -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$(ls "$out"/*.deb)
dpkg-deb -x "$deb" "$out/root" || exit 1
echo "package: $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] ||
  fail "the package's Homepage is '$(dpkg-deb -f "$deb" Homepage)', the build's CONSULT_HOMEPAGE '$homepage'"

if command -v lintian >/dev/null 2>&1; then
  sh "$(dirname "$0")/check_lintian.sh" "$deb" "$(dirname "$0")/lintian-accepted-tags" || status=1
else
  echo "lintian is not installed (Debian: lintian): the package was not checked with it"
fi

doc=share/doc/$package
for file in $(for program in $programs; do echo "bin/$program share/man/man1/$program.1.gz"; done) \
    $doc/copyright $doc/changelog.gz $doc/README.md.gz $doc/docs/vision.svg.gz; do
  [ -s "$out/root/usr/$file" ] || fail "the package has no /usr/$file"
done
# Every link of the installed README to a document beside it names a file the package has
# (those compressed on install by their .gz names).
for link in $(zcat "$out/root/usr/$doc/README.md.gz" | grep -o '](docs/[^)#]*' | cut -c3- | sort -u); do
  [ -e "$out/root/usr/$doc/$link" ] || fail "the installed README links to $link, which the package lacks"
done
for file in $doc/LICENSE $doc/CHANGELOG.md $doc/CHANGELOG.md.gz; do
  [ ! -e "$out/root/usr/$file" ] || fail "the package has /usr/$file: the licence and the changes belong in copyright and changelog.gz"
done
head -n 1 "$out/root/usr/$doc/copyright" |
  grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" ||
  fail "the copyright file is not in the machine-readable format"
# changelog.gz: every release of CHANGELOG.md, newest first, signed by the project and not by
# whoever made the package, and the review tool under its present name only.
zcat "$out/root/usr/$doc/changelog.gz" >"$out/changelog" || fail "changelog.gz does not unpack"
released=$(sed -n 's/^## \([^ ]*\) ([0-9-]*)$/\1/p' "$changelog" | tr '\n' ' ')
entries=$(sed -n "s/^$package (\([^)]*\)) unstable; urgency=medium\$/\1/p" "$out/changelog" | tr '\n' ' ')
[ "$entries" = "$released" ] && [ "${released%% *}" = "$version" ] ||
  fail "changelog.gz has the releases '$entries', CHANGELOG.md '$released', the build $version"
trailers=$(grep -c "^ -- The consult project developers <[^>]*>  [A-Z][a-z][a-z], " "$out/changelog")
[ "$trailers" -eq "$(echo $released | wc -w)" ] ||
  fail "changelog.gz has $trailers of its entries signed by the project: $(grep '^ -- ' "$out/changelog")"
! grep -n -E '(^|[^_])consult_paths' "$out/changelog" ||
  fail "changelog.gz names the review tool by its old name"

[ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for library in libc6 libncursesw6 libtinfo6 libstdc++6; do
  case ", $depends," in
    *", $library "* | *", $library,"*) ;;
    *) fail "Depends lacks $library: $depends" ;;
  esac
done
dpkg-deb -f "$deb" Description | grep -q "guide, not a" ||
  fail "no description: $(dpkg-deb -f "$deb" Description)"

for program in $programs; do
  shown=$("$out/root/usr/bin/$program" --version </dev/null | head -n 1)
  case $shown in
    "$program "*"$version") ;;
    *) fail "$program --version from the package: $shown" ;;
  esac
done
"$out/root/usr/bin/eyecare_consult_paths" --help </dev/null | grep -q -i "^usage: eyecare_consult_paths" ||
  fail "eyecare_consult_paths --help from the package"

# The tarball of the same tree: its entries in order of their names, the README (which names
# what the programs need) and the licence as plain files at its top.
if ! cpack -G TGZ --config "$config" -B "$out/tgz" >"$out/cpack-tgz.log" 2>&1; then
  cat "$out/cpack-tgz.log"
  exit 1
fi
tgz=$(ls "$out"/tgz/*.tar.gz)
tar -tzf "$tgz" >"$out/tgz.list" || fail "$tgz does not unpack"
LC_ALL=C sort -c "$out/tgz.list" 2>/dev/null || fail "the tarball's entries are not in order of their names"
top=$(head -n 1 "$out/tgz.list")
for file in README.md LICENSE; do
  grep -q -x "$top$file" "$out/tgz.list" || fail "the tarball has no ${top}$file"
done
tar -xzOf "$tgz" "${top}README.md" | grep -q libncursesw6 ||
  fail "the tarball's README does not say that the programs need libncursesw6"

[ "$status" -ne 0 ] || echo "package contents, dependencies and programs as expected"
exit $status
