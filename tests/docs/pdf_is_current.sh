#!/bin/sh
# The committed printable edition is what scripts/render-print-edition makes from the program's
# tables, the clinical notes and the committed diagram. Other versions of groff, Graphviz or Ghostscript make other
# bytes, so the check is skipped (status 77) unless the PDF was made with the ones here.
# usage: pdf_is_current.sh RENDER_PRINT_EDITION REVIEW_PRINT EYECARE_CONSULT_PATHS DOCS_DIR PROGRAM
set -u
committed=$4/$5-review.pdf
tools=$("$1" --tools) || exit 1
if ! pdfinfo "$committed" | grep -qxF "Keywords:        made with $tools"; then
  echo "$committed was made with other tools than $tools: not compared"
  exit 77
fi
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$1" "$2" "$3" "$4" "$5" "$fresh" || exit 1
cmp "$committed" "$fresh" || {
  echo "$committed is stale: run scripts/render-docs"
  exit 1
}
