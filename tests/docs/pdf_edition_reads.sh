#!/bin/bash
# The printable edition as its reader gets it: A4 pages, each headed by the program, the version
# and the content fingerprint of the review document beside it and numbered "Page N of M"; every
# conclusion of that document; one page per diagram part; the sign-off page last, with the
# fields to fill in and the fingerprint signed.
# usage: pdf_edition_reads.sh DOCS_DIR PROGRAM
set -u
pdf=$1/$2-review.pdf
md=$1/$2-review.md
fail() {
  echo "$pdf: $*"
  exit 1
}
[ -f "$pdf" ] || fail "missing: run scripts/render-docs"
field() { sed -n "s/^| $1 | \`\{0,1\}\([^\`|]*\)\`\{0,1\} |\$/\1/p" "$md"; }
program=$(field Program)
version=$(field Version)
fingerprint=$(field "Content fingerprint")
[ -n "$program" ] && [ -n "$version" ] && [ -n "$fingerprint" ] || fail "$md has no header"
info=$(pdfinfo "$pdf") || fail "pdfinfo cannot read it"
pages=$(sed -n 's/^Pages: *//p' <<<"$info")
grep -q '^Page size: *595 x 842 pts (A4)' <<<"$info" || fail "not A4"
text_of() { pdftotext -f "$1" -l "$1" "$pdf" -; }
for ((page = 1; page <= pages; page++)); do
  text=$(text_of "$page")

  grep -q "$program, version $version" <<<"$text" || fail "page $page: no program and version"
  grep -q "content fingerprint $fingerprint" <<<"$text" ||
    fail "page $page: not headed by the fingerprint $fingerprint (stale? run scripts/render-docs)"
  grep -q "Page $page of $pages\$" <<<"$text" || fail "page $page: no page number"
done
all=$(pdftotext -layout "$pdf" -)
# A long heading runs over two lines on the page: the headings are looked for with every run of
# blanks and line breaks read as one blank.
flat=$(tr -s '[:space:]' ' ' <<<"$all")
while read -r heading; do
  grep -qF "$heading" <<<"$flat" || fail "no section for \"$heading\""
done < <(sed -n 's/^### \([^`]*\)$/\1/p' "$md" | sed 's/:.*//')
parts=$(find "$1" -name "$2-[0-9]*.dot" | wc -l)
drawn=$(grep -c "^ *Decision diagram" <<<"$all")
[ "$drawn" -eq "$parts" ] || fail "$drawn diagram pages for $parts parts"
last=$(text_of "$pages")
for line in "Sign-off" "Content fingerprint signed: $fingerprint" "Name:" "Role:" "Date:" \
  "Signature:" "Fingerprint, copied by hand:"; do
  grep -qF "$line" <<<"$last" || fail "the last page lacks \"$line\""
done
