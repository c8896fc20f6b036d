#pragma once

#include "TolvarOptionMenuTree.h"

#include <processor/PresetLibrary.h>
#include <processor/SafeXml.h>
#include <processor/state/PatchDocument.h>

namespace oro
{

// The editor's preset menu: the option menu tree over the preset folder,
// loading and saving presets through the processor and marking the shown
// preset as modified with a trailing "*". Processor is the model's processor.
template <class Processor>
class TolvarPresetMenu : public TolvarOptionMenuTree
{
public:
    explicit TolvarPresetMenu (const juce::String& name) : TolvarOptionMenuTree (name) {}
    ~TolvarPresetMenu() override { pendingDocument.reset(); }

    // Appends the mark once.
    virtual void markModified()
    {
        if (modified)
            return;
        setText (getText() + "*", juce::dontSendNotification);
        modified = true;
    }

    virtual void setModified (bool flag) { modified = flag; }
    bool isModified() const { return modified; }

    // Marks the preset as modified when its file differs from the processor's
    // values; never clears the mark. Either format; the file is read through
    // the strict parser only.
    virtual void updateModifiedMark (Processor* processor)
    {
        if (processor == nullptr || currentPath.isEmpty())
            return;
        const auto file = fileOfPath (currentPath);
        if (! file.has_value())
            return;
        const auto content = processor->getPresetLibrary().readFile (*file);
        if (! content)
            return;
        if (processor->legacyPresetDiffers (*content))
            markModified();
        pendingDocument = SafeXml::parse (content->getData(), content->getSize());
        if (processor->presetDocumentDiffers (std::move (pendingDocument)))
            markModified();
    }

    // Loads a preset into the processor's selected slot and returns the
    // loader's status (notAPreset when nothing was loaded). path is relative
    // to the root (stored form) or a full path inside it.
    virtual PresetStatus loadPreset (Processor* processor, const juce::String& path)
    {
        const auto file = fileFor (path);
        if (processor == nullptr || ! file.has_value() || ! file->existsAsFile())
            return PresetStatus::notAPreset;
        return processor->loadPresetFile (file->getFullPathName());
    }

    // Writes the processor's current preset to a file inside the root and
    // makes it the current item. False when the path leaves the root or the
    // write fails; then nothing changes.
    virtual bool savePreset (Processor* processor, const juce::String& path)
    {
        const auto file = fileFor (path);
        if (processor == nullptr || ! file.has_value())
            return false;
        if (! processor->savePresetFile (*file))
            return false;
        setCurrentPath (PresetLibrary::storedPathOf (rootFolder, *file));
        return true;
    }

    // A relative path in stored form, or a full path, as a file inside the root.
    std::optional<juce::File> fileFor (const juce::String& path) const
    {
        if (juce::File::isAbsolutePath (path))
        {
            if (path.getNumBytesAsUTF8() > ConfinedFiles::maximumPathBytes || path.containsChar (0))
                return std::nullopt;
            const juce::File file (path);
            if (! PresetLibrary::isInside (rootFolder, file))
                return std::nullopt;
            return file;
        }
        return fileOfPath (path);
    }

    // The preset folder may not exist yet on a fresh system: it is made when
    // the menu is first opened.
    void mouseDown (const juce::MouseEvent& e) override
    {
        rootFolder.createDirectory();
        TolvarOptionMenuTree::mouseDown (e);
    }

protected:
    void itemWasSelected() override { modified = false; }

    void currentPathNotFound (const juce::String& shownName) override
    {
        setText (shownName + "*", juce::dontSendNotification);
        modified = true;
    }

    bool modified = false;
    std::unique_ptr<juce::XmlElement> pendingDocument;
};

} // namespace oro
