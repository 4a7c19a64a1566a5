#!/usr/bin/env bash
# run-fuzzer.sh PROGRAM [libFuzzer options]
# Says in one line how far the fuzzer got, or shows what it found. Its corpus, log and findings stay beside bin/.
set -euo pipefail

program=$1
shift
name=$(basename "$program")
work=$(dirname "$program")/../$name
hints=$(dirname "$0")/$name
mkdir -p "$work/corpus"

if [[ -f $hints.seeds ]]; then
    count=0
    while read -r seed; do
        printf %b "$seed" >"$work/corpus/seed$((++count))"
    done <"$hints.seeds"
fi

# Noting where each block was allocated costs much time. To see that, run the program on its finding.
export ASAN_OPTIONS=malloc_context_size=0:quarantine_size_mb=8

if "$program" -dict="$hints.dict" -max_len=200 -timeout=60 -artifact_prefix="$work/" "$@" \
    "$work/corpus" >"$work/log" 2>&1; then
    awk -v name="$name" '$2 == "DONE" { edges = $4 }
        $1 == "Done" { printf "%s: %d inputs in %d s, %d edges covered, nothing found\n", name, $2, $5, edges }' "$work/log"
else
    tail -n 80 "$work/log" >&2
    echo "$name: FAILED" >&2
    exit 1
fi
