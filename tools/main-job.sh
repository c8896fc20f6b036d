#!/usr/bin/env bash
# Installs everything, builds both plug-ins, installs them where Linux hosts
# look for VST3 plug-ins (~/.vst3) and shows them working: each installed
# bundle is loaded by a small VST3 host and measured with test tones, and the
# response of every band is drawn into out/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$ROOT/tools/install-packages.sh" "${BUILD_PACKAGES[@]}" "${JUCE_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}"

BUILD="$ROOT/build/main"
configure "$BUILD" -DORO_BUILD_TESTS=OFF
cmake --build "$BUILD" --parallel "$JOBS" --target Oro_QL7_VST3 Oro_QL3_VST3 oro_plugin_demo oro_response_plot

VST3_DIR="$HOME/.vst3"
mkdir -p "$VST3_DIR"
for bundle in "$BUILD"/plugins/ql7/Oro_QL7_artefacts/Release/VST3/ORO-QL7.vst3 \
              "$BUILD"/plugins/ql3/Oro_QL3_artefacts/Release/VST3/ORO-QL3.vst3; do
    rm -rf "$VST3_DIR/$(basename "$bundle")"
    cp -r "$bundle" "$VST3_DIR/"
    echo "Installed $VST3_DIR/$(basename "$bundle")"
done

OUT="$ROOT/out"
mkdir -p "$OUT"

# The editors are shown on the desktop's display, or on a private Xvfb one
# when there is none.
demo=("$BUILD/tools/plugin-demo/oro_plugin_demo_artefacts/Release/oro_plugin_demo"
      --editor-pictures "$OUT" "$VST3_DIR/ORO-QL7.vst3" "$VST3_DIR/ORO-QL3.vst3")
if [ -n "${DISPLAY:-}" ] && xprop -root > /dev/null 2>&1; then
    "${demo[@]}"
else
    "$ROOT/tests/common/with-display.sh" "${demo[@]}"
fi

"$BUILD/tools/response-plot/oro_response_plot_artefacts/Release/oro_response_plot" "$OUT" 48000 > "$OUT/responses.txt"
echo
echo "Band responses: $OUT/ORO-QL7-responses.png, $OUT/ORO-QL3-responses.png ($OUT/responses.txt as numbers)"
echo "Editors: $OUT/ORO-QL7-editor.png, $OUT/ORO-QL3-editor.png"
