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
# A model's folder holds, besides its description: dsp/ (its band modules,
# compiled into the DSP library), presets/<product name>.presets (its factory
# presets), tests/ (its facts, module fields, state fixtures and fuzz seeds)
# and tests/dsp/ (its modules' tests and benchmarks). What the build makes of
# it comes from oro_add_model (cmake/ModelTargets.cmake).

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

# oro_model_variables(<id>): ORO_ID, ORO_ID_UPPER, ORO_TARGET (the model's
# plug-in target) and ORO_<KEY> for every key of the model's model.cmake, for
# the build's functions and the generated files' templates.
macro(oro_model_variables id)
    set(ORO_ID ${id})
    foreach(key ${ORO_MODEL_KEYS})
        set(ORO_${key} "${ORO_MODEL_${id}_${key}}")
    endforeach()
    string(TOUPPER ${id} ORO_ID_UPPER)
    oro_model_target(${id} ORO_TARGET)
    # The artwork generator's table of the model's pictures.
    set(ORO_PICTURES Oro${ORO_ID_UPPER}Pictures)
endmacro()

# oro_model_target(<id> <variable>): the model's plug-in target, Oro_<ID>
# (the id in capitals), whose VST3, LV2 and Standalone targets add _VST3,
# _LV2 and _Standalone.
function(oro_model_target id variable)
    string(TOUPPER ${id} upper)
    set(${variable} Oro_${upper} PARENT_SCOPE)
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
# The model every test that needs some model but not a particular one is
# built over (dialogs, widgets, stored-state converters).
list(GET ORO_MODELS 0 ORO_FIRST_MODEL)
