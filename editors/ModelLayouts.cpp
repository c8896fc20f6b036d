/*
 * Supplies the rectangles for the top strip and the dialogs as ready-filled values, and gathers
 * from a finished layout the parameter names its controls refer to.
 */
#include "ModelLayouts.h"

namespace oro::layout
{

TopBar standardTopBar()
{
    TopBar bar;
    bar.about = { 11, 3, 21, 21 };
    bar.options = { 48, 0, 77, 32 };
    bar.previous = { 190, 0, 32, 32 };
    bar.presetMenu = { 228, 6, 255, 18 };
    bar.next = { 488, 0, 32, 32 };
    bar.slotSwitch = { 605, 9, 43, 21 };
    bar.slotCopy = { 670, 0, 66, 32 };
    // Only the bounds are set here; the switch's picture, parameter and component name come from
    // TopBar's own initialiser.
    bar.power.at ({ 749, 0, 51, 32 });
    return bar;
}

DialogPlaces standardDialogPlaces()
{
    DialogPlaces places;
    places.about = { 186, 31, 430, 240 };
    places.presetBrowser = { 0, 0, 800, 300 };
    places.overwriteQuestion = { 158, 51, 486, 200 };
    places.alert = { 158, 51, 486, 200 };
    return places;
}

std::vector<const char*> boundParameters (const ModelLayout& layout)
{
    // The list holds the layout's pointers, not copies of the text, and a name used by two
    // controls appears twice.
    std::vector<const char*> names { layout.topBar.power.parameter, layout.phase.parameter };
    for (const auto& s : layout.selectors)
        names.push_back (s.parameter);
    for (const auto& k : layout.knobs)
        names.push_back (k.parameter);
    for (const auto& sw : layout.bandSwitches)
        names.push_back (sw.parameter);
    return names;
}

} // namespace oro::layout
