#!/bin/sh
# review_print's command line, case by case: the arguments, then the exit status, what standard
# output holds and what standard error holds (as in command_check.sh).
# usage: review_print_command_line.sh REVIEW_PRINT DOCS_DIR
set -u
tool=$1
notes=$2/clinical-notes.md
. "$(dirname "$0")/command_check.sh"

# What the approved-content record says is never left to a default, and said once.
check 2 - 'say what the approved-content record says' --notes "$notes" pupil
check 2 - 'only one of --no-approved-record, --unchanged and --changes' \
  --notes "$notes" --no-approved-record --changes "$notes" pupil
check 2 - "^review_print: --unchanged takes the change report's file$" \
  --notes "$notes" --unchanged "$tmp/none" pupil
# The document is built from the program and its clinical notes: both are needed and checked.
check 2 - '^review_print: --notes FILE, the clinical notes' --no-approved-record pupil
check 2 - '^review_print: missing operand: name a program$' --notes "$notes" --no-approved-record
check 2 - "^review_print: unknown program 'nosuch'$" --notes "$notes" --no-approved-record nosuch
check 2 - "^review_print: cannot read the clinical notes '$tmp/none': " \
  --notes "$tmp/none" --no-approved-record pupil
printf '<a id="a"></a>\n\nno heading\n' >"$tmp/bad-notes.md"
check 2 - "^review_print: $tmp/bad-notes.md: line 3: the anchor \"a\" is followed by" \
  --notes "$tmp/bad-notes.md" --no-approved-record pupil
# Options as the other tools read them: by any unambiguous start, with = or apart, anywhere.
check 2 - "^review_print: unrecognized option '--frob'$" --frob
check 2 - "^review_print: option '--no' is ambiguous" --no pupil
check 2 - '^review_print: --pages takes a page count$' \
  --notes "$notes" --no-approved-record --pages 7x pupil
check 2 - "^review_print: option '--pages' requires an argument$" --notes "$notes" --pages
check 0 '^\.ds CF Page % of 7$' - --notes "$notes" --no-approved-record --pages 7 pupil
check 0 '^\.PDFPIC -C a\.pdf 1p$' - --notes "$notes" --no-approved-record pupil a.pdf,1p,2p
check 0 '^\.pdfinfo /Keywords made with groff 1$' - \
  pupil --made-with 'groff 1' --no-app --notes="$notes"
check 0 '^\.TL$' - --notes "$notes" --unchanged "$notes" vision

[ "$failures" -eq 0 ] && echo "every case as expected"
exit "$failures"
