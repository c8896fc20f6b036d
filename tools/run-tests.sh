#!/usr/bin/env bash
# Installs what the tests need, builds them (with the tools and the Debian
# package, which the tests check) and runs every test through CTest.
# Three build trees: the normal one; one built with ThreadSanitizer for the
# concurrency test; one built with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer for the fuzz targets. The normal tree's single
# CTest run includes the other two trees' tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$ROOT/tools/install-packages.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${JUCE_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" "${MANUAL_PACKAGES[@]}"

TSAN_BUILD="$ROOT/build/tsan"
configure "$TSAN_BUILD" -DORO_SANITIZER=thread -DORO_BUILD_TOOLS=OFF
load_models "$TSAN_BUILD"
cmake --build "$TSAN_BUILD" --parallel "$JOBS" --target "oro_${MODELS[0]}_concurrency_test"

FUZZ_BUILD="$ROOT/build/fuzz"
configure_fuzz_tree "$FUZZ_BUILD"
LIFECYCLE_TARGETS=()
for model in "${MODELS[@]}"; do
    LIFECYCLE_TARGETS+=("oro_${model}_editor_lifecycle")
done
cmake --build "$FUZZ_BUILD" --parallel "$JOBS" --target "${FUZZ_TARGETS[@]}" "${LIFECYCLE_TARGETS[@]}" "oro_${MODELS[0]}_teardown_test"

BUILD="$ROOT/build/tests"
configure "$BUILD" -DORO_TSAN_BUILD_DIR="$TSAN_BUILD" -DORO_FUZZ_BUILD_DIR="$FUZZ_BUILD"
cmake --build "$BUILD" --parallel "$JOBS"

cd "$BUILD"
ctest --output-on-failure --timeout 900 --parallel "$JOBS"
