#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from a copy of its seed corpus.
#   run-fuzzer.sh FUZZER SEED_FOLDER [SECONDS [CORPUS_FOLDER]]
# With a corpus folder, the run starts from what that folder holds besides the
# seeds and keeps every new input there (a campaign over several runs). With
# FUZZ_RUNS set, it stops after that many executions if the time allows them;
# FUZZ_MAX_LEN sets the largest input (default 1 MB, where the half-megabyte
# documents below keep the linear cost in check; a campaign that is after
# many executions takes smaller inputs, which are cut to that size).
# Fails on any crash, leak, timeout or sanitizer report, and on any input
# that takes longer than SLOW seconds; prints the number of executions.
#
# Besides the seeds, every run starts from half-megabyte documents of the
# kinds whose cost once grew faster than their size (text lines, empty
# elements, attributes, a long stored preset path), made here rather than
# kept in the repository. A reader that is not linear takes seconds to
# minutes over them and fails the run.
set -uo pipefail
fuzzer="$1"
seeds="$2"
seconds="${3:-30}"
kept="${4:-}"
slow=2

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/" 2>/dev/null || true
if [ -n "$kept" ]; then
    mkdir -p "$kept"
    cp -n "$work/corpus"/* "$kept/" 2>/dev/null || true
fi

# repeat TEXT COUNT: TEXT COUNT times (COUNT a multiple of 1000).
repeat() {
    local chunk="" i
    for ((i = 0; i < 1000; ++i)); do chunk+="$1"; done
    for ((i = 0; i < $2 / 1000; ++i)); do printf '%s' "$chunk"; done
}
# A 32-bit little-endian number.
le32() {
    local n="$1" i
    for i in 0 8 16 24; do printf "\\$(printf '%03o' $(((n >> i) & 255)))"; done
}
# hostile NAME DOCUMENT: DOCUMENT as the target takes it (the host state
# targets in the framework's state block).
hostile() {
    local file="$work/corpus/large-$1"
    case "$(basename "$fuzzer")" in
        *state*)
            { printf 'VC2!'; le32 "${#2}"; printf '%s' "$2"; printf '\0'; } > "$file" ;;
        *) printf '%s' "$2" > "$file" ;;
    esac
}
hostile text-lines "<tolvarPatch>$(repeat $'a short line of text\n' 25000)</tolvarPatch>"
hostile empty-elements "<tolvarPatch>$(repeat '<a/>' 128000)</tolvarPatch>"
hostile attributes "<tolvarPatch$(seq -f ' a%.0f="1"' 1 60000 | tr -d '\n')/>"
hostile distinct-names "<tolvarPatch>$(awk 'BEGIN { n = 80000; for (e = 0; e < 2000; e++) { printf "<e"; for (a = 0; a < 40; a++) printf " n%d=\"1\"", n--; printf "/>" } }')</tolvarPatch>"
hostile long-preset-path "<tolvarPatch version=\"1.0\"><Properties a=\"\" b=\"\" c=\"\" activePreset=\"0\"><Preset preset=\"0\" activeChannel=\"0\"><Channel channel=\"0\" presetPath=\"$(repeat 'a\' 256000)x\"/></Preset></Properties></tolvarPatch>"

started=$SECONDS
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
setarch "$(uname -m)" -R \
"$fuzzer" -max_total_time="$seconds" -timeout=10 -report_slow_units="$slow" -rss_limit_mb=4096 -max_len="${FUZZ_MAX_LEN:-1048576}" \
    ${FUZZ_RUNS:+-runs="$FUZZ_RUNS"} -print_final_stats=1 -artifact_prefix="$work/" ${kept:+"$kept"} "$work/corpus" > "$work/log" 2>&1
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
echo "fuzz: $(basename "$fuzzer") ran $((SECONDS - started))s (at most ${seconds}s) without findings${kept:+, corpus of $(find "$kept" -type f | wc -l) inputs in $kept}"
