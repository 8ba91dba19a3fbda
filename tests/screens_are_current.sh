#!/bin/sh
# A program's golden screens are what the console model draws now: every screen along its
# chosen answer sequences, written afresh by consult_screens and compared with the committed
# folder; a difference fails and is printed.
# usage: screens_are_current.sh CONSULT_SCREENS PROGRAM GOLDEN_DIR
set -u
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$1" "$2" "$fresh" || exit 1
diff -ru "$3" "$fresh" || {
  echo "the screens differ from tests/$2/screens/: if the change is meant, run scripts/render-screens"
  exit 1
}
