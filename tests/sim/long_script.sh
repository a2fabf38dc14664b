#!/usr/bin/env bash
# Runs a long orba-sim script, 5,000 lines of "tick 10000" and then "events" (some 50 million
# events), under a 64 MiB limit on its address space (util-linux's prlimit): what the driver
# keeps must not grow with the script, and "events" gives the last ten thousand after the
# count of those dropped.
set -u
sim=$1
if ldd "$sim" | grep -q libasan; then
    echo "skipped: the address sanitizer reserves far more address space than the limit"
    exit 77
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT

{ yes 'tick 10000' | head -n 5000; echo events; } |
    prlimit --as=$((64 << 20)) "$sim" --time 1000000000 >"$out"
status=$?
ok=1
if [[ $status != 0 ]]; then echo "exit status $status, expected 0"; ok=0; fi
lines=$(wc -l <"$out")
if [[ $lines != 10002 ]]; then echo "$lines lines of events, expected 10002"; ok=0; fi
if ! head -n 1 "$out" | grep -Eq '^dropped [0-9]{8}$'; then
    echo "first line '$(head -n 1 "$out")', expected the count of the dropped events"
    ok=0
fi
if [[ $(tail -n 1 "$out") != . ]]; then echo "the events do not end in '.'"; ok=0; fi
((ok))
