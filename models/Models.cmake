# The list of models (models/models.txt, one folder name a line) and what
# each model's models/<id>/model.cmake says of itself. Every target, test and
# tool loop of the build walks ORO_MODELS; a new model is its own folders and
# one line in that list.
#
#   oro_model(<id>
#       PRODUCT_NAME <name>            the plug-in's name, its folders' and files' name
#       PLUGIN_CODE <four characters>  the VST3/LV2 plug-in code (manufacturer TLV_)
#       BUNDLE_ID <id>                 the tail of com.tolvar.<id> and of the LV2 URI
#       CLASS_PREFIX <prefix>          <prefix>AudioProcessor, <prefix>AudioProcessorEditor
#       NAMESPACE <namespace>          the C++ namespace of the model's Model and Modules
#       MODEL_HEADER <file>            in models/<id>/, declares <namespace>::Model
#       SOURCES <files...>             in models/<id>/: table, layout, scenes
#       PRESET_EXTENSION <.ext>        of its preset files
#       LEGACY_MAGIC <five characters> of its old binary preset images
#       LEGACY_IMAGE_SIZE <bytes>      of one old binary preset image
#       ACCENT <0xAARRGGBB>)           the colour of its knobs' pointers and plots
#
# The DSP modules of a model live in dsp/<id>/ and their tests in
# tests/dsp/<id>/; both are found by folder.

set(ORO_MODEL_KEYS PRODUCT_NAME PLUGIN_CODE BUNDLE_ID CLASS_PREFIX NAMESPACE MODEL_HEADER
    PRESET_EXTENSION LEGACY_MAGIC LEGACY_IMAGE_SIZE ACCENT)

function(oro_model id)
    cmake_parse_arguments(PARSE_ARGV 1 M "" "${ORO_MODEL_KEYS}" "SOURCES")
    foreach(key ${ORO_MODEL_KEYS} SOURCES)
        if(NOT DEFINED M_${key})
            message(FATAL_ERROR "models/${id}/model.cmake: ${key} is missing")
        endif()
        set(ORO_MODEL_${id}_${key} "${M_${key}}" PARENT_SCOPE)
    endforeach()
    if(M_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "models/${id}/model.cmake: unknown arguments ${M_UNPARSED_ARGUMENTS}")
    endif()
endfunction()

# oro_model_get(<id> <key> <variable>)
macro(oro_model_get id key variable)
    set(${variable} "${ORO_MODEL_${id}_${key}}")
endmacro()

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/models.txt ORO_MODELS REGEX "^[a-z0-9_]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/models.txt)
foreach(id ${ORO_MODELS})
    include(${CMAKE_CURRENT_LIST_DIR}/${id}/model.cmake)
endforeach()
