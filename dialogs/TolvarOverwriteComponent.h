#pragma once

#include "TolvarAlertComponent.h"
#include "TolvarPresetMenu.h"

namespace oro
{

// The message shown when a preset file cannot be written: the file's name,
// shortened in the middle so that the message fits its dialog.
inline juce::String presetWriteFailedMessage (const juce::File& file)
{
    auto name = file.getFileName();
    if (name.length() > 48)
        name = name.substring (0, 22) + juce::String::fromUTF8 ("\xe2\x80\xa6") + name.getLastCharacters (22);
    return "The preset could not be saved as\n\"" + name + "\"\nin " + file.getParentDirectory().getFileName()
           + ". Check that the folder can be written to.";
}

// Asks whether an existing preset file may be overwritten; OK saves it
// through the preset menu. A failed write is reported in its own alert and
// the question stays open.
template <class Processor>
class TolvarOverwriteComponent : public TolvarAlertComponent
{
public:
    TolvarOverwriteComponent (const juce::String& name, Processor* p, TolvarPresetMenu<Processor>* menu)
        : TolvarAlertComponent (name), processor (p), presetMenu (menu)
    {
        setMessage ({});
        failureAlert = std::make_unique<TolvarAlertComponent> ("failureAlert_");
        addChildComponent (*failureAlert);
        failureAlert->setBounds (0, 0, 486, 200);
        failureAlert->setParentModal (true);
    }

    void setTargetFile (const juce::File& file) { targetFile = file.getFullPathName(); }
    juce::String getTargetFile() const { return targetFile; }
    TolvarAlertComponent& getFailureAlert() { return *failureAlert; }

    void okButtonPressed() override
    {
        if (presetMenu != nullptr && processor != nullptr)
        {
            // The target is checked again here: it must lie inside the preset
            // folder, whatever path it came from.
            if (! presetMenu->savePreset (processor, targetFile))
            {
                failureAlert->setMessage (presetWriteFailedMessage (juce::File::createFileWithoutCheckingPath (targetFile)));
                failureAlert->show (AlertButtons::ok, DialogIcon::failure);
                return;
            }
            processor->setCurrentPresetPath (presetMenu->getCurrentPath());
            processor->updateHostDisplay();
        }
        hide();
        saved();
    }

    void cancelButtonPressed() override { hide(); }

protected:
    // After a successful save and hide.
    virtual void saved() {}

    juce::String targetFile;
    Processor* processor = nullptr;
    TolvarPresetMenu<Processor>* presetMenu = nullptr;
    std::unique_ptr<TolvarAlertComponent> failureAlert;
};

// The same question inside the preset save browser: OK also closes the browser.
template <class Processor>
class TolvarOverwriteComponent2 : public TolvarOverwriteComponent<Processor>
{
public:
    using TolvarOverwriteComponent<Processor>::TolvarOverwriteComponent;

protected:
    void saved() override;
};

} // namespace oro
