#!/bin/sh
# A committed document is what eyecare_consult_paths writes now: its output for the arguments
# given, compared with the file; a difference fails and is printed.
# usage: doc_is_current.sh DOCS_FILE EYECARE_CONSULT_PATHS ARGUMENT...
set -u
committed=$1
shift
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
if ! "$@" >"$fresh"; then
  echo "$1 failed to write the document"
  exit 1
fi
diff -u "$committed" "$fresh" || {
  echo "docs/${committed##*/docs/} is stale: run scripts/render-docs"
  exit 1
}
