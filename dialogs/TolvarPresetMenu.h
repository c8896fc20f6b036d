#pragma once

#include "TolvarOptionMenuTree.h"

#include <processor/PresetStore.h>

namespace oro
{

// The editor's preset menu: the option menu tree over the preset folder,
// loading and saving presets through the store and marking the shown preset
// as modified with a trailing "*". Every way of saving (Save Preset, Save
// Preset As, an overwrite confirmed) writes through savePreset.
class TolvarPresetMenu : public TolvarOptionMenuTree
{
public:
    TolvarPresetMenu (const juce::String& name, PresetStore& store);

    // Appends the mark once.
    virtual void markModified();
    virtual void setModified (bool flag) { modified = flag; }
    bool isModified() const { return modified; }

    // Marks the preset as modified when its file differs from the selected
    // slot's values; never clears the mark.
    virtual void updateModifiedMark();

    // Loads a preset into the selected slot and returns the loader's status
    // (notAPreset when nothing was loaded). path is relative to the root
    // (stored form) or a full path inside it.
    virtual PresetStatus loadPreset (const juce::String& path);

    // Writes the selected slot as a preset file inside the root and makes it
    // the current item and the store's current preset. On a failure (a path
    // that leaves the root, a write that fails) nothing changes and the
    // result carries the message to show.
    virtual PresetSave savePreset (const juce::String& path);

    // A relative path in stored form, or a full path, as a file inside the root.
    std::optional<juce::File> fileFor (const juce::String& path) const;

    PresetStore& getStore() const { return store; }

    // The preset folder may not exist yet on a fresh system: it is made when
    // the menu is first opened.
    void mouseDown (const juce::MouseEvent& e) override;

protected:
    void itemWasSelected() override { modified = false; }
    void currentPathNotFound (const juce::String& shownName) override;

    PresetStore& store;
    bool modified = false;
};

} // namespace oro
