# Completes the description that JUCE's LV2 generator writes into a bundle's
# dsp.ttl, after every build of the bundle:
#   - the plug-in's class: lv2:EQPlugin beside lv2:Plugin, so that hosts file
#     it with their equalisers (the VST3 modules say "Fx|EQ");
#   - the maintainer's address as a mailto: IRI (a bare address is read as a
#     file inside the bundle);
#   - the plug-in also typed as a doap:Project, the domain of the doap
#     statements about it;
# ui.ttl:
#   - ui:noUserResize named as an optional feature only (it is not extension
#     data) and opts:interface as extension data only (it is not a feature),
#     where JUCE lists each in both;
# and manifest.ttl:
#   - a description (rdfs:comment) for each of the programs JUCE lists as
#     presets, which is what marks them as the plug-in's own presets rather
#     than the user's in hosts such as Ardour;
#   - the definition of the state property those presets store the program
#     number in, which JUCE uses without defining.
# lv2_validate (Debian's lv2-dev) then finds no error in the bundle.
# Running it again changes nothing.
#   cmake -DBUNDLE=path/to/NAME.lv2 -P lv2-metadata.cmake
set(description "${BUNDLE}/dsp.ttl")
if(NOT EXISTS "${description}")
    message(FATAL_ERROR "no ${description}")
endif()
file(READ "${description}" ttl)
string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin, lv2:EQPlugin, doap:Project ;" ttl "${ttl}")
string(REPLACE "\ta lv2:Plugin, lv2:EQPlugin ;" "\ta lv2:Plugin, lv2:EQPlugin, doap:Project ;" ttl "${ttl}")
string(REGEX REPLACE "foaf:mbox <([^:>]+@[^>]+)>" "foaf:mbox <mailto:\\1>" ttl "${ttl}")
if(NOT ttl MATCHES "lv2:EQPlugin, doap:Project" OR NOT ttl MATCHES "foaf:mbox <mailto:")
    message(FATAL_ERROR "${description} does not have the expected form")
endif()
file(WRITE "${description}" "${ttl}")

set(interface "${BUNDLE}/ui.ttl")
file(READ "${interface}" ttl)
string(REPLACE "\t\topts:interface ,\n\t\tui:noUserResize ,\n\t\tui:resize ;" "\t\topts:interface ,\n\t\tui:resize ;" ttl "${ttl}")
string(REPLACE "\t\tui:noUserResize ,\n\t\topts:interface ,\n\t\topts:options ;" "\t\tui:noUserResize ,\n\t\topts:options ;" ttl "${ttl}")
if(ttl MATCHES "ui:noUserResize ,\n\t\tui:resize" OR ttl MATCHES "opts:interface ,\n\t\topts:options")
    message(FATAL_ERROR "${interface} does not have the expected form")
endif()
file(WRITE "${interface}" "${ttl}")

get_filename_component(product "${BUNDLE}" NAME_WE)
set(manifest "${BUNDLE}/manifest.ttl")
file(READ "${manifest}" ttl)
if(NOT ttl MATCHES "rdfs:comment")
    string(REGEX REPLACE "(\trdfs:label \"[^\"]*\" ;\n)(\tstate:state)"
           "\\1\trdfs:comment \"One of the twelve programs of ${product}\" ;\n\\2" ttl "${ttl}")
endif()
string(REGEX MATCHALL "a pset:Preset" presets "${ttl}")
string(REGEX MATCHALL "rdfs:comment \"One of the twelve programs" comments "${ttl}")
list(LENGTH presets preset_count)
list(LENGTH comments comment_count)
if(NOT preset_count EQUAL comment_count)
    message(FATAL_ERROR "${manifest}: ${preset_count} presets, ${comment_count} described")
endif()
string(REGEX MATCH "state:state \\[ <([^>]*:Program)>" program "${ttl}")
set(program "${CMAKE_MATCH_1}")
if(program AND NOT ttl MATCHES "rdf-syntax-ns#Property")
    string(APPEND ttl "
<${program}>
\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;
\trdfs:label \"program\" ;
\trdfs:comment \"The number of the program a preset selects.\" ;
\trdfs:range xsd:int .
")
endif()
file(WRITE "${manifest}" "${ttl}")
