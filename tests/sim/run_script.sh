#!/usr/bin/env bash
# Runs orba-sim on NAME.in and compares its output, errors and exit status with NAME.out,
# NAME.err (empty when missing) and NAME.status (0 when missing).
set -u
sim=$1
script=$2
base=${script%.in}
actual_out=$(mktemp) actual_err=$(mktemp)
trap 'rm -f "$actual_out" "$actual_err"' EXIT

"$sim" --time 1000000000 <"$script" >"$actual_out" 2>"$actual_err"
status=$?
expected_status=$(cat "$base.status" 2>/dev/null || echo 0)

ok=1
diff -u "$base.out" "$actual_out" || ok=0
if [[ -f "$base.err" ]]; then diff -u "$base.err" "$actual_err" || ok=0; else diff -u /dev/null "$actual_err" || ok=0; fi
if [[ "$status" != "$expected_status" ]]; then
    echo "exit status $status, expected $expected_status"
    ok=0
fi
((ok))
