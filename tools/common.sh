# Shared by the build scripts: package lists and the CMake configure step.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# fonts-dejavu-core: the artwork's typeface (its licence allows embedding).
# liblilv-dev: the small LV2 host that renders through the LV2 bundles.
# libjack-jackd2-dev: JACK for the Standalone programs (loaded at run time).
# dpkg-dev and file: the Debian package's dependencies, computed from the
# binaries (file finds them). patch: the build's patched copy of JUCE's
# plug-in wrappers (cmake/JucePatches.cmake).
BUILD_PACKAGES=(build-essential cmake pkg-config ccache fonts-dejavu-core libexpat1-dev liblilv-dev libjack-jackd2-dev dpkg-dev file patch)
# lilv-utils: lv2info and lv2bench, third-party checks of the LV2 bundles;
# lv2-dev and sordi: lv2_validate; lintian: the Debian package's check;
# ardour: a real DAW, run headless (ardour7-lua).
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev lilv-utils lv2-dev sordi lintian ardour jackd2)
JUCE_PACKAGES=(juce-modules-source juce-tools)
# The user manual: Markdown to PDF.
MANUAL_PACKAGES=(pandoc weasyprint fonts-dejavu-core)
# A private X display for windows (editors) when there is no desktop;
# xsettingsd publishes a desktop scale on it, as a HiDPI desktop does.
DISPLAY_PACKAGES=(xvfb x11-utils libx11-dev libxtst-dev xsettingsd)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Every core helps, but CI machines are small: two jobs per core at most.
JOBS="$(nproc 2>/dev/null || echo 2)"

# Compiler cache shared by every checkout of the project on this machine:
# paths below the checkout are hashed relative to it.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

# configure BUILD_DIR [CMAKE ARGUMENTS...]
configure() {
    local dir="$1"
    shift
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@"
}

# load_models BUILD_DIR: the models of a configured tree, as its CMake run
# wrote them (<tree>/models.sh): MODELS (in the order of their list),
# ORO_PRODUCT_NAME, ORO_TARGET, ORO_ARTEFACTS and ORO_PRESET_TOOL by model,
# and FUZZ_TARGETS (one a model and reader, as the fuzzing tree names them).
load_models() {
    # shellcheck source=/dev/null
    source "$1/models.sh"
    MODELS=("${ORO_MODELS[@]}")
    FUZZ_TARGETS=()
    local model reader
    for model in "${MODELS[@]}"; do
        for reader in state program_state preset_file; do
            FUZZ_TARGETS+=("oro_${model}_fuzz_${reader}")
        done
    done
}

# product_name MODEL: its product name (after load_models).
product_name() {
    echo "${ORO_PRODUCT_NAME[$1]}"
}

# configure_fuzz_tree BUILD_DIR: the tree built with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer.
configure_fuzz_tree() {
    CC=clang CXX=clang++ configure "$1" -DORO_FUZZ=ON -DORO_SANITIZER=address,undefined -DORO_BUILD_TOOLS=OFF
}
