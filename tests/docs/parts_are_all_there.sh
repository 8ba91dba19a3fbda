#!/bin/sh
# docs/ holds every part of a program's diagram: the part after the last one committed is one
# that the tool refuses (status 2), since the diagram has no such part.
# usage: parts_are_all_there.sh EYECARE_CONSULT_PATHS PROGRAM NEXT_PART
set -u
"$1" --dot --part "$3" "$2" >/dev/null 2>&1
status=$?
if [ "$status" -ne 2 ]; then
  echo "docs/ lacks a part of the $2 diagram (part $3 gave status $status): run scripts/render-docs"
  exit 1
fi
