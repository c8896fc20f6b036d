#!/usr/bin/env bash
# Installs what the tests need, builds them and runs every test through CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$ROOT/tools/install-packages.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

BUILD="$ROOT/build/tests"
configure "$BUILD" -DORO_WITH_JUCE=OFF -DORO_BUILD_TESTS=ON
cmake --build "$BUILD" --parallel "$JOBS"
cd "$BUILD"
ctest --output-on-failure --timeout 600
