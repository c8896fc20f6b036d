# Completes the description that JUCE's LV2 generator writes into a bundle's
# dsp.ttl, after every build of the bundle:
#   - the plug-in's class: lv2:EQPlugin beside lv2:Plugin, so that hosts file
#     it with their equalisers (the VST3 modules say "Fx|EQ");
#   - the maintainer's address as a mailto: IRI (a bare address is read as a
#     file inside the bundle).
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
