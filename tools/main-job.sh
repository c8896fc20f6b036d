#!/usr/bin/env bash
# Installs everything, builds the project and shows the equalisers working:
# the response of every band of both models, as a table and as pictures.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$ROOT/tools/install-packages.sh" "${BUILD_PACKAGES[@]}" "${JUCE_PACKAGES[@]}"

BUILD="$ROOT/build/main"
configure "$BUILD" -DORO_WITH_JUCE=ON -DORO_BUILD_TESTS=OFF
cmake --build "$BUILD" --parallel "$JOBS" --target oro_response_plot

OUT="$ROOT/out"
mkdir -p "$OUT"
"$BUILD/tools/response-plot/oro_response_plot_artefacts/Release/oro_response_plot" "$OUT" 48000
echo
echo "Response pictures: $OUT/ORO-QL7-responses.png and $OUT/ORO-QL3-responses.png"
