#!/usr/bin/env bash
# Installs what the tests need, builds them and runs every test through CTest.
# Two build trees: the normal one, and one built with ThreadSanitizer for the
# concurrency tests, which the normal tree's CTest run includes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$ROOT/tools/install-packages.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${JUCE_PACKAGES[@]}"

TSAN_BUILD="$ROOT/build/tsan"
configure "$TSAN_BUILD" -DORO_SANITIZER=thread -DORO_BUILD_TOOLS=OFF
cmake --build "$TSAN_BUILD" --parallel "$JOBS" --target oro_ql7_concurrency_test oro_ql3_concurrency_test

BUILD="$ROOT/build/tests"
configure "$BUILD" -DORO_BUILD_TOOLS=OFF -DORO_TSAN_BUILD_DIR="$TSAN_BUILD"
cmake --build "$BUILD" --parallel "$JOBS"

cd "$BUILD"
ctest --output-on-failure --timeout 900
