#!/usr/bin/env bash
# Starts a test program under Wine for CTest: teststart.sh WINE PROGRAM ARGS...
# Under heavy load Wine now and then fails to start a process: it ends with
# status 1 within milliseconds and without a byte of output, before the
# program has run (a test program always writes before it ends). Only such a
# start is tried again, at most twice and each time said on stderr; a program
# that ran keeps its status and its output, however it ended.
wine=$1
shift
ausgabe=$(mktemp /tmp/balkostart-XXXXXX)
kind=
trap 'kill "$kind" 2>/dev/null; rm -f "$ausgabe"' EXIT
trap 'exit 143' TERM INT
for versuch in 1 2 3; do
  "$wine" "$@" >"$ausgabe" 2>&1 &
  kind=$!
  wait "$kind"
  status=$?
  kind=
  [ "$status" -eq 1 ] && [ ! -s "$ausgabe" ] || break
  echo "teststart.sh: Wine did not start the program (status 1, no output), start $versuch of 3" >&2
done
cat "$ausgabe"
exit "$status"
