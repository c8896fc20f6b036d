# Completes the description that JUCE's LV2 generator writes into a bundle's
# dsp.ttl, after every build of the bundle:
#   - the plug-in's class: lv2:EQPlugin beside lv2:Plugin, so that hosts file
#     it with their equalisers (the VST3 modules say "Fx|EQ");
#   - the maintainer's address as a mailto: IRI (a bare address is read as a
#     file inside the bundle);
# and manifest.ttl:
#   - a description (rdfs:comment) for each of the programs JUCE lists as
#     presets, which is what marks them as the plug-in's own presets rather
#     than the user's in hosts such as Ardour.
# Running it again changes nothing.
#   cmake -DBUNDLE=path/to/NAME.lv2 -P lv2-metadata.cmake
set(description "${BUNDLE}/dsp.ttl")
if(NOT EXISTS "${description}")
    message(FATAL_ERROR "no ${description}")
endif()
file(READ "${description}" ttl)
string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin, lv2:EQPlugin ;" ttl "${ttl}")
string(REGEX REPLACE "foaf:mbox <([^:>]+@[^>]+)>" "foaf:mbox <mailto:\\1>" ttl "${ttl}")
if(NOT ttl MATCHES "lv2:EQPlugin" OR NOT ttl MATCHES "foaf:mbox <mailto:")
    message(FATAL_ERROR "${description} does not have the expected form")
endif()
file(WRITE "${description}" "${ttl}")

get_filename_component(product "${BUNDLE}" NAME_WE)
set(manifest "${BUNDLE}/manifest.ttl")
file(READ "${manifest}" ttl)
if(NOT ttl MATCHES "rdfs:comment")
    string(REGEX REPLACE "(\trdfs:label \"[^\"]*\" ;\n)(\tstate:state)"
           "\\1\trdfs:comment \"One of the twelve programs of ${product}\" ;\n\\2" ttl "${ttl}")
endif()
string(REGEX MATCHALL "a pset:Preset" presets "${ttl}")
string(REGEX MATCHALL "rdfs:comment" comments "${ttl}")
list(LENGTH presets preset_count)
list(LENGTH comments comment_count)
if(NOT preset_count EQUAL comment_count)
    message(FATAL_ERROR "${manifest}: ${preset_count} presets, ${comment_count} described")
endif()
file(WRITE "${manifest}" "${ttl}")
