#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from a copy of its seed corpus.
#   run-fuzzer.sh FUZZER SEED_FOLDER [SECONDS]
# Fails on any crash, leak, timeout or sanitizer report; prints the number of
# executions.
set -uo pipefail
fuzzer="$1"
seeds="$2"
seconds="${3:-30}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/" 2>/dev/null || true

ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
setarch "$(uname -m)" -R \
"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" > "$work/log" 2>&1
status=$?

grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/log" || true
if [ $status -ne 0 ]; then
    echo "fuzzer failed with status $status:"
    tail -n 60 "$work/log"
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
        [ -e "$crash" ] && echo "input: $(basename "$crash")" && xxd "$crash" | head -n 20
    done
    exit 1
fi
echo "fuzz: $(basename "$fuzzer") ran ${seconds}s without findings"
