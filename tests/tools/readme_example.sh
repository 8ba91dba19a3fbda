#!/bin/sh
# The example in the README's reviewing section runs as shown: its first
# `eyecare_consult_paths --explain ANSWERS PROGRAM` line, run with the tool as built.
# usage: readme_example.sh EYECARE_CONSULT_PATHS README
set -u
line=$(grep -o 'eyecare_consult_paths --explain [a-z]* [a-z]*' "$2" | head -n 1)
if [ -z "$line" ]; then
  echo "$2 shows no eyecare_consult_paths --explain example"
  exit 1
fi
# The arguments are words of lower-case letters: split as the shell splits them.
# shellcheck disable=SC2086
exec "$1" ${line#eyecare_consult_paths }
