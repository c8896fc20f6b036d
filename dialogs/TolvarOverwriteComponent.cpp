/*
 * Puts the overwrite question for one target file and, on OK, has the preset menu write it. ask
 * stores the target that okButtonPressed later saves, so it has to come first.
 */
#include "TolvarOverwriteComponent.h"

namespace oro
{

TolvarOverwriteComponent::TolvarOverwriteComponent (const juce::String& name, TolvarPresetMenu& menu)
    : TolvarAlertComponent (name), presetMenu (menu)
{
    setMessage ({});
    failureAlert = std::make_unique<TolvarAlertComponent> ("failureAlert_");
    addChildComponent (*failureAlert);
    failureAlert->setBounds (0, 0, 486, 200);
    failureAlert->setParentModal (true);
}

juce::String TolvarOverwriteComponent::questionFor (const juce::File& presetFolder, const juce::File& file)
{
    // A file outside the preset folder is shown by its bare name, as its relative path would start
    // with parent steps.
    const auto shown = file.isAChildOf (presetFolder) ? file.getRelativePathFrom (presetFolder) : file.getFileName();
    return "Are you sure you want to overwrite \"" + shown + "\"?";
}

void TolvarOverwriteComponent::ask (const juce::File& file)
{
    setTargetFile (file);
    setMessage (questionFor (presetMenu.getStore().folder(), file));
    show (AlertButtons::okAndCancel, DialogIcon::warning);
}

void TolvarOverwriteComponent::okButtonPressed()
{
    // The target is checked again by the menu: it must lie inside the preset
    // folder, whatever path it came from.
    const auto result = presetMenu.savePreset (targetFile);
    if (! result)
    {
        failureAlert->setMessage (result.failure);
        failureAlert->show (AlertButtons::ok, DialogIcon::failure);
        // Returning before hide keeps the question open under the alert, so OK can be pressed
        // again.
        return;
    }
    hide();
    if (onSaved)
        onSaved();
}

} // namespace oro
