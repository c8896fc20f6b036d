#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from a copy of its seed corpus.
#   run-fuzzer.sh FUZZER SEED_FOLDER [SECONDS]
# Fails on any crash, leak, timeout or sanitizer report, and on any input
# that takes longer than SLOW seconds (inputs are at most 64 KB: a reader
# whose cost grows faster than its input shows up here); prints the number of
# executions.
set -uo pipefail
fuzzer="$1"
seeds="$2"
seconds="${3:-30}"
slow=2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/" 2>/dev/null || true

ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
setarch "$(uname -m)" -R \
"$fuzzer" -max_total_time="$seconds" -timeout=10 -report_slow_units="$slow" -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" > "$work/log" 2>&1
status=$?

grep -E "stat::number_of_executed_units|stat::peak_rss_mb|Slowest unit" "$work/log" || true
if [ $status -eq 0 ] && compgen -G "$work/slow-unit-*" > /dev/null; then
    echo "an input took longer than ${slow}s"
    status=1
fi
if [ $status -ne 0 ]; then
    echo "fuzzer failed with status $status:"
    tail -n 60 "$work/log"
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/slow-unit-*; do
        [ -e "$crash" ] && echo "input: $(basename "$crash")" && xxd "$crash" | head -n 20
    done
    exit 1
fi
echo "fuzz: $(basename "$fuzzer") ran ${seconds}s without findings"
