/*
 * Words the save failure from the file's path alone.
 */
#include "PresetStore.h"

namespace oro
{

juce::String presetWriteFailedMessage (const juce::File& file)
{
    auto name = file.getFileName();
    // A 60-character name becomes 22 + 1 + 22 = 45 characters; one of 48 stays whole.
    if (name.length() > 48)
        name = name.substring (0, 22) + juce::String::fromUTF8 ("\xe2\x80\xa6") + name.getLastCharacters (22);
    return "The preset could not be saved as\n\"" + name + "\"\nin " + file.getParentDirectory().getFileName()
           + ". Check that the folder can be written to.";
}

} // namespace oro
