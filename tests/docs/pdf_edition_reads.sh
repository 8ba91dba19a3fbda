#!/bin/bash
# The printable edition as its reader gets it: A4 pages, each headed by the program, the version
# and the content fingerprint of the review document beside it and numbered "Page N of M"; every
# conclusion of that document; each diagram part, upright, its text at 7 points or more; a page of
# what changed since the
# approved content; the sign-off last, with a decision for each clinical note printed, the
# decision on the whole, the fields to fill in and the fingerprint signed.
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
# No page ends on a heading, whose text then stands apart from it, nor, before the sign-off, on
# a line that introduces what follows (a caption ending with a colon) while that stands on the
# next page. Headings are read from the document as they print: without their markup, on one
# line or on two.
straight() { sed "s/[‘’]/'/g; s/[“”]/\"/g"; }
headings=$(sed -n 's/^###* \(.*\)$/\1/p' "$md" | tr -d '`*')
signed=0
for ((page = 1; page <= pages; page++)); do
  body=$(text_of "$page" | tr -d '\f' | straight | sed 's/^ *//; s/ *$//' | grep -v '^$' |
    grep -vxF "Page $page of $pages")
  grep -qx "Sign-off" <<<"$body" && signed=1
  last=$(tail -n 1 <<<"$body")
  two=$(tail -n 2 <<<"$body" | tr '\n' ' ' | sed 's/ $//')
  if grep -qxF -e "$last" -e "$two" <<<"$headings"; then
    fail "page $page ends on the heading \"$last\""
  fi
  if [ "$signed" -eq 0 ] && [ "$page" -lt "$pages" ] && [ "${last%:}" != "$last" ]; then
    fail "page $page ends on \"$last\", which introduces what the next page holds"
  fi
done
all=$(pdftotext -layout "$pdf" -)
# A long heading runs over two lines on the page: the headings are looked for with every run of
# blanks and line breaks read as one blank.
flat=$(tr -s '[:space:]' ' ' <<<"$all")
while read -r heading; do
  grep -qF "$heading" <<<"$flat" || fail "no section for \"$heading\""
done < <(sed -n 's/^### \([^`]*\)$/\1/p' "$md" | sed 's/:.*//')
# Each diagram page upright and readable: no word in it set smaller than 7 points, nor running
# up the page. pdftotext's box of a word is as high as its font's size (Times, Courier) or, for
# the diagrams' Helvetica as Ghostscript embeds it, 0.958 of it: 7 points stand 6.7 high.
for ((page = 1; page <= pages; page++)); do
  text_of "$page" | grep -q "^Decision diagram, part \|^Decision diagram$" || continue
  small=$(pdftotext -bbox -f "$page" -l "$page" "$pdf" - |
    sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)">\(.*\)<\/word>/\1 \2 \3 \4 \5/p' |
    awk '{ h = $4 - $2; w = $3 - $1
           if (h < 6.7) { printf "\"%s\" stands %.1f points high", $5, h; exit }
           if (length($5) >= 3 && h > w) { printf "\"%s\" runs up the page", $5; exit } }')
  [ -z "$small" ] || fail "diagram page $page: $small"
done
parts=$(find "$1" -name "$2-[0-9]*.dot" | wc -l)
drawn=$(grep -c "^ *Decision diagram" <<<"$all")
[ "$drawn" -eq "$parts" ] || fail "$drawn diagram pages for $parts parts"
# Before the sign-off, a page says what changed since the approved content, or that there is
# none on record.
changes=$(grep -n "^ *Changes since the approved content$" <<<"$all" | head -n 1 | cut -d: -f1)
[ -n "$changes" ] || fail "no page of changes since the approved content"
sign_off_at=$(grep -n "^ *Sign-off$" <<<"$all" | tail -n 1 | cut -d: -f1)
[ -n "$sign_off_at" ] && [ "$sign_off_at" -gt "$changes" ] ||
  fail "no sign-off after the page of changes"
changes_text=$(sed -n "$changes,${sign_off_at}p" <<<"$all" | tr -s '[:space:]' ' ')
if [ -f "$1/../programs/$2/approved/$2-paths.txt" ]; then
  grep -qE "Nothing has changed since the approved content|differs from the approved content" \
    <<<"$changes_text" || fail "the page of changes gives no change report"
else
  grep -qF "No approved content is on record for this program" <<<"$changes_text" ||
    fail "the page of changes does not say that no approved content is on record"
fi
# The sign-off: each clinical note the edition prints with its three decisions and a line for
# the guideline versions checked, then the decision on the whole; the signature fields end it.
# groff prints quotes curly: they are read straight, as the document writes them.
sign_off=$(sed -n "$sign_off_at,\$p" <<<"$all" | tr -s '[:space:]' ' ' |
  sed "s/[‘’]/'/g; s/[“”]/\"/g")
while read -r note; do
  grep -qF "$note accept change withdraw Guideline versions checked:" <<<"$sign_off" ||
    fail "the sign-off lacks the decision on \"$note\""
done < <(sed -n '/^## Clinical notes$/,/^## /s/^### \(Note [^`]*\)$/\1/p' "$md")
last=$(text_of "$pages")
for line in "Decision: approved approved with conditions rejected" "Conditions:" \
  "Content fingerprint signed: $fingerprint" "Name:" "Role:" "Date:" "Signature:" \
  "Fingerprint, copied by hand:"; do
  grep -qF "$line" <<<"$(tr -s '[:space:]' ' ' <<<"$last")" || fail "the last page lacks \"$line\""
done
