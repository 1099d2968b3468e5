#!/usr/bin/env bash
# Runs a Windows test program under Wine for CTest. Wine's helper processes
# (conhost, services) inherit the program's output and may outlive it: writing
# that output to a file instead of CTest's pipe keeps CTest from waiting for
# them. A hung program is ended after TAVIK_TEST_TIMEOUT seconds.
out=$(mktemp)
timeout --kill-after=10 "${TAVIK_TEST_TIMEOUT:-900}" "${TAVIK_WINE:-wine}" "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
