#pragma once

#include "TolvarAlertComponent.h"
#include "TolvarPresetMenu.h"

#include <functional>

namespace oro
{

// Asks whether an existing preset file may be overwritten; OK saves it
// through the preset menu. A failed write is reported in its own alert and
// the question stays open.
class TolvarOverwriteComponent : public TolvarAlertComponent
{
public:
    TolvarOverwriteComponent (const juce::String& name, TolvarPresetMenu& menu);

    // The question, in one wording wherever it is asked: the file's path
    // below the preset folder as a user types it, folders with "/".
    static juce::String questionFor (const juce::File& presetFolder, const juce::File& file);

    // Shows the question for file (full path).
    void ask (const juce::File& file);

    void setTargetFile (const juce::File& file) { targetFile = file.getFullPathName(); }
    juce::String getTargetFile() const { return targetFile; }
    TolvarAlertComponent& getFailureAlert() { return *failureAlert; }

    // After a successful save; the question has hidden itself.
    std::function<void()> onSaved;

    void okButtonPressed() override;

private:
    juce::String targetFile;
    TolvarPresetMenu& presetMenu;
    std::unique_ptr<TolvarAlertComponent> failureAlert;
};

} // namespace oro
