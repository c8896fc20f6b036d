# JUCE's modules, compiled once per build tree.
#
# JUCE's module targets are interface libraries that carry their sources, so
# every target linking one compiles the whole framework again. Instead, each
# flavour below compiles the modules into one static library, and every target
# links that library and takes only its include paths and definitions. Two
# flavours exist because hosting changes JUCE's own classes:
#   oro_juce       what the plug-ins, the tools that draw and the tests of
#                  the plug-in code use (no plug-in hosting);
#   oro_juce_host  juce_audio_processors again, with VST3 and LV2 hosting,
#                  in front of oro_juce, for the hosts (demo host, host
#                  tests).
# Nothing of a plug-in's identity goes in here: the plug-in client code
# (wrappers and JucePlugin_* definitions) stays in each plug-in's targets.

find_package(PkgConfig REQUIRED)
# Debian's JUCE decodes audio files with the system's codecs.
pkg_check_modules(ORO_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)

function(oro_add_juce_library name)
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE
            juce::juce_audio_processors
            juce::juce_audio_utils
        PUBLIC
            juce::juce_recommended_config_flags
            # The system's image and audio codecs, which Debian's JUCE uses in
            # place of its bundled copies; after this library on a link line.
            juce::pkgconfig_JUCE_IMG_LINUX_DEPS
            PkgConfig::ORO_CODECS)
    target_compile_definitions(${name}
        PUBLIC
            JUCE_WEB_BROWSER=0
            JUCE_USE_CURL=0
            JUCE_DISPLAY_SPLASH_SCREEN=0
            # The Standalone programs offer JACK (and PipeWire's JACK) beside
            # ALSA; the library is loaded when there is one.
            JUCE_JACK=1
            ${ARGN}
        PRIVATE
            # A Standalone program is a JACK client named after its product
            # (the application's name), not the framework's "JUCEJack"; this
            # library is shared by every model, so the name is read at run time.
            "JUCE_JACK_CLIENT_NAME=(juce::JUCEApplicationBase::getInstance() != nullptr ? juce::JUCEApplicationBase::getInstance()->getApplicationName().toRawUTF8() : \"JUCEJack\")"
        # What the modules define for code that includes them (module
        # availability, global settings), without their sources.
        INTERFACE
            $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    # The floating-point rules of the DSP these modules run beside, as when
    # each plug-in compiled them itself.
    target_compile_options(${name} PRIVATE -fno-fast-math -ffp-contract=off)
    # Linked into the plug-in modules: position independent, and nothing of
    # JUCE exported from them.
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

oro_add_juce_library(oro_juce)

# oro_link_juce_host(TARGET): links a host to the hosting flavour, made the
# first time a tree needs it. Of JUCE's modules only juce_audio_processors
# reads the hosting switches, so the flavour compiles just that module again,
# with them, and takes every other module from oro_juce. It comes first on a
# host's link line: the linker takes the module's objects from it, and the
# copy in oro_juce (a subset of the same symbols) is never pulled.
function(oro_link_juce_host target)
    if(NOT TARGET oro_juce_host)
        get_target_property(modules juce::juce_audio_processors INTERFACE_JUCE_MODULE_PATH)
        add_library(oro_juce_host STATIC
            ${modules}/juce_audio_processors/juce_audio_processors.cpp
            ${modules}/juce_audio_processors/juce_audio_processors_lv2_libs.cpp)
        target_link_libraries(oro_juce_host PUBLIC oro_juce)
        target_compile_definitions(oro_juce_host PUBLIC JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=1)
        target_compile_options(oro_juce_host PRIVATE -fno-fast-math -ffp-contract=off)
        set_target_properties(oro_juce_host PROPERTIES
            POSITION_INDEPENDENT_CODE ON
            C_VISIBILITY_PRESET hidden
            CXX_VISIBILITY_PRESET hidden
            VISIBILITY_INLINES_HIDDEN ON)
    endif()
    target_link_libraries(${target} PRIVATE oro_juce_host)
endfunction()
