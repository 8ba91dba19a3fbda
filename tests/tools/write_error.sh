#!/bin/sh
# The tool run with its standard output on a full device (/dev/full), its standard error onto
# standard output, then its exit status: the test reads the message and the status that follow.
# usage: write_error.sh EYECARE_CONSULT_PATHS ARGUMENT...
"$@" 2>&1 >/dev/full
echo "status $?"
