#!/bin/sh
# The approval check: the program as built is the content its clinical owner last put through
# the approval step (scripts/approve-content), and that content's fingerprint is in the
# approvals log. Any difference fails, printed as the change report the owner reads
# (eyecare_consult_paths --compare), followed by the record files' own differences.
# usage: content_is_approved.sh EYECARE_CONSULT_PATHS PROGRAM APPROVED_DIR APPROVALS_LOG
set -u
tool=$1
program=$2
approved=$3
log=$4
paths=$approved/$program-paths.txt
tables=$approved/$program-tables.txt
for file in "$paths" "$tables" "$log"; do
  if [ ! -f "$file" ]; then
    echo "$file is missing: the approval step, scripts/approve-content, writes it"
    exit 1
  fi
done
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
failed=0

"$tool" --compare "$paths" "$program" >"$fresh/report" 2>&1
case $? in
  0) ;;
  1)
    echo "$program as built is not the content approved in $paths:"
    cat "$fresh/report"
    failed=1
    ;;
  *)
    cat "$fresh/report"
    echo "the approved record of $program cannot be compared"
    exit 1
    ;;
esac

# The record is byte for byte what the tool writes for this content: not edited by hand.
for kind in paths tables; do
  if ! "$tool" --"$kind" "$program" >"$fresh/$kind"; then
    echo "$tool --$kind $program failed"
    exit 1
  fi
  if ! cmp -s "$approved/$program-$kind.txt" "$fresh/$kind"; then
    # The change report above tells a change of content; a record that differs from what the
    # tool writes for the same content was edited by hand, shown line by line.
    [ "$failed" -ne 0 ] || diff -u "$approved/$program-$kind.txt" "$fresh/$kind"
    echo "$approved/$program-$kind.txt is not what eyecare_consult_paths --$kind writes for $program"
    failed=1
  fi
done

fingerprint=$(awk -F '\t' '$1 == "fingerprint" { print $3; exit }' "$tables")
if [ -z "$fingerprint" ]; then
  echo "$tables holds no fingerprint line"
  exit 1
fi
if ! awk -F '\t' -v program="$program" -v fingerprint="$fingerprint" '
    /^#/ { next }
    $1 == program && $2 == fingerprint { found = 1 }
    END { exit !found }' "$log"; then
  echo "$log has no row for $program with the approved record's fingerprint $fingerprint:" \
    "the record was written without the approval step"
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "The change needs the clinical owner's decision: see \"For the clinical owner\" in README.md" \
    "(scripts/approve-content)."
fi
exit "$failed"
