#!/usr/bin/env bash
# A longer fuzzing campaign beside the 30-second runs of the tests: builds the
# fuzzing tree (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs every fuzz target for the given time with the tests' time and
# memory limits, keeping every new input in build/fuzz-corpus/<target>, so
# that each campaign goes on from the last one.
#   tools/fuzz-campaign.sh [SECONDS PER TARGET, default 600] [JOBS, default 1]
# Fails when any target finds something (a crash, leak, timeout, sanitizer
# report or an input slower than 2 s); each target's log shows the input.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
seconds="${1:-600}"
parallel="${2:-1}"

"$ROOT/tools/install-packages.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${JUCE_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
FUZZ_BUILD="$ROOT/build/fuzz"
configure_fuzz_tree "$FUZZ_BUILD" > /dev/null
load_models "$FUZZ_BUILD"
cmake --build "$FUZZ_BUILD" --parallel "$JOBS" --target "${FUZZ_TARGETS[@]}" > /dev/null

# run TARGET: one fuzz target (oro_<model>_fuzz_<reader>) from its seeds.
run() {
    local corpus="${1#oro_}"
    corpus="${corpus/_fuzz_/_}"
    local model="${corpus%%_*}" reader="${corpus#*_}"
    "$ROOT/tests/fuzz/run-fuzzer.sh" "$FUZZ_BUILD/tests/fuzz/$1" "$ROOT/models/$model/tests/fuzz-corpus/$reader" "$seconds" \
        "$ROOT/build/fuzz-corpus/$corpus" > "$ROOT/build/fuzz-corpus/$corpus.log" 2>&1
}
# One target a job, at most the given number of jobs at once.
mkdir -p "$ROOT/build/fuzz-corpus"
status=0
pids=()
for target in "${FUZZ_TARGETS[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        sleep 1
    done
    run "$target" &
    pids+=("$!:$target")
done
for entry in "${pids[@]}"; do
    wait "${entry%%:*}" || status=1
    corpus="${entry#*:oro_}"
    corpus="${corpus/_fuzz_/_}"
    echo "== $corpus"
    cat "$ROOT/build/fuzz-corpus/$corpus.log"
done
exit $status
