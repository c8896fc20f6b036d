#!/usr/bin/env bash
# Installs everything, builds both plug-ins in all their formats and installs
# them where Linux hosts and users look for them: VST3 bundles in ~/.vst3, LV2
# bundles in ~/.lv2, the Standalone programs in ~/.local/bin, the factory
# presets in the preset folders (never over a file that is already there) and
# the user manual below the documents folder. Then it shows them working: a
# small host loads each installed bundle, lists what a host sees of it,
# measures test tones through the VST3 module, runs the LV2 bundle in a lilv
# host against it and pictures the editor; the response of every band is
# drawn into out/. Last it writes the user manual and the Debian package
# (out/oro-ql_<version>_<architecture>.deb) that installs all of it for every
# user of the machine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The build's own output goes to a log; the terminal shows one line a stage
# with its time, then where everything went and what it measured.
OUT="$ROOT/out"
mkdir -p "$OUT"
LOG="$OUT/main-job.log"
: > "$LOG"
echo "Build output: $LOG"

# stage TITLE COMMAND...: runs the command into the log; on failure shows
# the log's last lines and stops with the command's status. On a terminal
# the line shows the build's own percentage while the stage runs.
stage() {
    local title="$1" start=$SECONDS status=0
    shift
    printf '%-46s' "$title"
    if [ -t 1 ]; then
        local from=$(($(stat -c %s "$LOG") + 1))
        "$@" >> "$LOG" 2>&1 &
        local command=$! shown=""
        while kill -0 $command 2>/dev/null; do
            sleep 0.5
            local percent
            percent="$(tail -c +$from "$LOG" | grep -o '^\[ *[0-9]*%\]' | tail -n 1 | tr -dc 0-9)" || true
            if [ -n "$percent" ] && [ "$percent" != "$shown" ]; then
                printf '\r%-46s%3d%%' "$title" "$percent"
                shown="$percent"
            fi
        done
        wait $command || status=$?
        printf '\r%-46s    ' "$title"
        printf '\r%-46s' "$title"
    else
        "$@" >> "$LOG" 2>&1 || status=$?
    fi
    if [ $status -ne 0 ]; then
        printf 'failed after %ds\n\n' $((SECONDS - start))
        tail -n 40 "$LOG"
        printf '\nThe whole output: %s\n' "$LOG"
        exit $status
    fi
    printf '%4ds\n' $((SECONDS - start))
}

stage "Packages" "$ROOT/tools/install-packages.sh" "${BUILD_PACKAGES[@]}" "${JUCE_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${MANUAL_PACKAGES[@]}"

BUILD="$ROOT/build/main"
stage "Configure" configure "$BUILD" -DORO_BUILD_TESTS=OFF
load_models "$BUILD"
for model in "${MODELS[@]}"; do
    stage "Build $(product_name "$model") (VST3, LV2, Standalone, presets)" \
        cmake --build "$BUILD" --parallel "$JOBS" \
        --target "${ORO_TARGET[$model]}_VST3" "${ORO_TARGET[$model]}_LV2" "${ORO_TARGET[$model]}_Standalone" "oro_${model}_factory_preset_files"
done
stage "Build the demo host, plotter and LV2 renderer" \
    cmake --build "$BUILD" --parallel "$JOBS" --target oro_plugin_demo oro_response_plot oro_lv2_render

# timed TITLE START: the stage line of a stage whose output is part of the
# summary, printed after that output.
timed() {
    printf '%-46s%4ds\n' "$1" $((SECONDS - $2))
}

mkdir -p "$HOME/.vst3" "$HOME/.lv2" "$HOME/.local/bin"
echo
start=$SECONDS
installed=()
for model in "${MODELS[@]}"; do
    name="$(product_name "$model")"
    artefacts="${ORO_ARTEFACTS[$model]}"
    for kind in VST3:vst3:.vst3 LV2:lv2:.lv2; do
        IFS=: read -r folder target suffix <<< "$kind"
        rm -rf "$HOME/.$target/$name$suffix"
        cp -r "$artefacts/$folder/$name$suffix" "$HOME/.$target/"
        installed+=("$HOME/.$target/$name$suffix")
        echo "Installed $HOME/.$target/$name$suffix"
    done
    install -m 755 "$artefacts/Standalone/$name" "$HOME/.local/bin/$name"
    echo "Installed $HOME/.local/bin/$name"

    # Factory presets: a file that is already there is the user's and stays.
    tool="${ORO_PRESET_TOOL[$model]}"
    presets="$("$tool" --preset-folder)"
    added=0
    kept=0
    failed=0
    while IFS= read -r -d '' file; do
        relative="${file#"$BUILD/factory-presets/$name/"}"
        status=0
        "$ROOT/tools/install-new.sh" "$file" "$presets/$relative" || status=$?
        case $status in
            0) added=$((added + 1)) ;;
            1) kept=$((kept + 1))
               echo "  kept your $presets/$relative" ;;
            *) failed=$((failed + 1))
               echo "  could not install $presets/$relative" ;;
        esac
    done < <(find "$BUILD/factory-presets/$name" -type f -print0 | sort -z)
    echo "Factory presets of $name in $presets: $added added, $kept already there and left alone, $failed failed"
    if [ $failed -ne 0 ]; then
        echo "Installing the factory presets of $name failed: see the lines above."
        exit 1
    fi
    "$tool" "$ROOT/models/$model/presets/$name.presets" "$BUILD/factory-presets/$name" "$OUT/$name-presets.png"
done
timed "Install" $start
start=$SECONDS

# The demo host: every installed bundle, tones through the VST3 modules, the
# LV2 bundles against them, and the editors on the desktop's display or on a
# private Xvfb one.
demo=("$BUILD/tools/plugin-demo/oro_plugin_demo_artefacts/Release/oro_plugin_demo" --editor-pictures "$OUT"
      --lv2-render "$BUILD/tools/lv2-render/oro_lv2_render" "${installed[@]}")
# The editors are pictured at 100 % and at a host scale of 2, whatever zoom
# the user chose for them (an empty config folder of its own).
demo_config="$(mktemp -d)"
if [ -n "${DISPLAY:-}" ] && xprop -root > /dev/null 2>&1; then
    XDG_CONFIG_HOME="$demo_config" "${demo[@]}"
else
    XDG_CONFIG_HOME="$demo_config" "$ROOT/tests/common/with-display.sh" "${demo[@]}"
fi
rm -rf "$demo_config"

"$BUILD/tools/response-plot/oro_response_plot_artefacts/Release/oro_response_plot" "$OUT" 48000 > "$OUT/responses.txt"
echo
for model in "${MODELS[@]}"; do
    name="$(product_name "$model")"
    echo "$name: band responses $OUT/$name-responses.png, editor $OUT/$name-editor.png (at a host scale of 2: $OUT/$name-editor@2x.png)"
done
echo "The band responses as numbers: $OUT/responses.txt"
timed "Demonstration" $start

# The user manual (the faceplates, band responses and factory presets drawn
# by the tools) and the Debian package that holds it with everything above.
stage "User manual and Debian package" cmake --build "$BUILD" --parallel "$JOBS" --target oro_deb
manual="$OUT/ORO-QL Manual.pdf"
cp "$BUILD/packaging/manual/ORO-QL Manual.pdf" "$manual"
documents="$(dirname "$(dirname "$(dirname "$presets")")")"
mkdir -p "$documents/Tolvar/User Manuals"
# Replaced by renaming, so that a link in its place is replaced, not followed.
cp "$manual" "$documents/Tolvar/User Manuals/.ORO-QL Manual.pdf.new"
mv -f -T "$documents/Tolvar/User Manuals/.ORO-QL Manual.pdf.new" "$documents/Tolvar/User Manuals/ORO-QL Manual.pdf"
echo "Installed $documents/Tolvar/User Manuals/ORO-QL Manual.pdf"

rm -f "$OUT"/*.deb
cp "$BUILD"/package/*.deb "$OUT/"
package="$(cd "$OUT" && ls *.deb)"
echo
echo "The Debian package, for every user of this machine (the bundles in /usr/lib/vst3 and /usr/lib/lv2):"
echo "  $OUT/$package"
echo "Install it with:"
echo "  sudo apt install ./out/$package"
