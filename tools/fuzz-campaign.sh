#!/usr/bin/env bash
# A longer fuzzing campaign beside the 30-second runs of the tests: builds the
# fuzzing tree (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs every fuzz target for the given time with the tests' time and
# memory limits, keeping every new input in build/fuzz-corpus/<target>, so
# that each campaign goes on from the last one.
#   tools/fuzz-campaign.sh [SECONDS PER TARGET, default 600] [JOBS, default 1]
# Fails on the first finding (crash, leak, timeout, sanitizer report or an
# input slower than 2 s) and prints the input.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
seconds="${1:-600}"
parallel="${2:-1}"

"$ROOT/tools/install-packages.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${JUCE_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
FUZZ_BUILD="$ROOT/build/fuzz"
CC=clang CXX=clang++ configure "$FUZZ_BUILD" -DORO_FUZZ=ON -DORO_SANITIZER=address,undefined -DORO_BUILD_TOOLS=OFF > /dev/null
targets=()
for model in ql7 ql3; do
    for name in state program_state preset_file; do
        targets+=("${model}_${name}")
    done
done
cmake --build "$FUZZ_BUILD" --parallel "$JOBS" --target "${targets[@]/#/oro_}" > /dev/null

# One target a job, at most the given number of jobs at once.
status=0
run() {
    local target="$1" model="${1%%_*}" name="${1#*_}"
    "$ROOT/tests/fuzz/run-fuzzer.sh" "$FUZZ_BUILD/tests/fuzz/oro_${model}_fuzz_${name}" \
        "$ROOT/tests/fuzz/corpus/$target" "$seconds" "$ROOT/build/fuzz-corpus/$target" > "$ROOT/build/fuzz-corpus/$target.log" 2>&1
}
mkdir -p "$ROOT/build/fuzz-corpus"
pids=()
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        sleep 1
    done
    run "$target" &
    pids+=("$!:$target")
done
for entry in "${pids[@]}"; do
    wait "${entry%%:*}" || status=1
    echo "== ${entry#*:}"
    cat "$ROOT/build/fuzz-corpus/${entry#*:}.log"
done
exit $status
