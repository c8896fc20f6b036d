#include "EqualiserEditor.h"

namespace oro::editor
{

juce::File manualFile()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Tolvar")
        .getChildFile ("User Manuals")
        .getChildFile ("ORO-QL Manual.pdf");
}

juce::String newerVersionMessage (const juce::String& presetName, const juce::String& product)
{
    return "\"" + presetName + "\"\nwas made using a newer version of " + product
           + ".\nTo use this preset correctly, please install the newest version from: " + downloadPage;
}

juce::String missingManualMessage (const juce::File& manual)
{
    return "User manual on: \"" + manual.getFullPathName() + "\" is not available.";
}

juce::String overwriteMessage (const juce::File& file)
{
    return "Are you sure you want to overwrite \"" + file.getFileName() + "\"?";
}

bool openWithDesktop (const juce::File& file)
{
    // The path is one argument of its own: no shell ever reads it.
    static juce::ChildProcess viewer;
    return viewer.start (juce::StringArray { "xdg-open", file.getFullPathName() }, 0);
}

} // namespace oro::editor
