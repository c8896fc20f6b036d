# Debian's JUCE is never changed on disk. Where one of its faults blocks the
# product, the module that holds it is copied into the build tree, patched
# there with the files of cmake/patches/ (each says why), and the plug-ins
# compile the copy instead of the system's.
#
# juce_audio_plugin_client-*.patch apply to juce_audio_plugin_client, whose
# VST3 wrapper the VST3 plug-ins compile (JUCE's interface library
# juce_audio_plugin_client_VST3).

function(oro_patch_juce_plugin_client)
    set(original ${JUCE_MODULES_DIR}/juce_audio_plugin_client)
    set(root ${CMAKE_BINARY_DIR}/juce-patched)
    set(copy ${root}/juce_audio_plugin_client)
    file(GLOB patches ${PROJECT_SOURCE_DIR}/cmake/patches/juce_audio_plugin_client-*.patch)
    list(SORT patches)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patches})

    # Copied and patched again only when a patch or JUCE changed, so that a
    # new configure does not rebuild the wrappers.
    set(fingerprint "${original}")
    foreach(patch ${patches})
        file(SHA256 ${patch} hash)
        string(APPEND fingerprint " ${hash}")
    endforeach()
    file(SHA256 ${original}/VST3/juce_VST3_Wrapper.cpp hash)
    string(APPEND fingerprint " ${hash}")
    set(stamp ${root}/patched.stamp)
    set(previous "")
    if(EXISTS ${stamp})
        file(READ ${stamp} previous)
    endif()
    if(NOT previous STREQUAL fingerprint OR NOT EXISTS ${copy})
        find_program(ORO_PATCH patch REQUIRED)
        file(REMOVE_RECURSE ${copy})
        file(COPY ${original} DESTINATION ${root})
        foreach(patch ${patches})
            execute_process(COMMAND ${ORO_PATCH} -p1 --forward --batch --silent -d ${copy} -i ${patch}
                            RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
            if(failed)
                message(FATAL_ERROR "JUCE patch ${patch} does not apply to ${original}:\n${output}")
            endif()
        endforeach()
        file(WRITE ${stamp} "${fingerprint}")
    endif()

    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE "^${original}/" "${copy}/")
    set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${sources}")
endfunction()

oro_patch_juce_plugin_client()
