// The preset store over EqualiserProcessor; included by EqualiserProcessor.h.

namespace oro
{

template <class Model>
PresetStatus EqualiserProcessor<Model>::Store::load (const juce::String& fullPath)
{
    // Only regular files inside the preset folder are ever opened (the
    // library reads nothing else), and each is read once: as a legacy image
    // when it is one, else as a document.
    const auto file = PresetLibrary::fileAtFullPath (fullPath);
    if (! file)
        return PresetStatus::notAPreset;
    auto content = owner.presets.readFile (*file);
    if (! content)
        return PresetStatus::notAPreset;
    const auto status = owner.loadPresetContent (*content);
    if (isLoaded (status))
        remember (*file, std::move (*content));
    return status;
}

template <class Model>
PresetSave EqualiserProcessor<Model>::Store::save (const juce::File& file)
{
    const auto text = owner.savePresetFile (file);
    if (! text)
        return { false, presetWriteFailedMessage (file) };
    const auto utf8 = text->toRawUTF8();
    remember (file, juce::MemoryBlock (utf8, std::strlen (utf8)));
    return { true, {} };
}

// A file this store loaded or saved compares with its content then (the
// preset as the user took it); any other is read once and remembered.
template <class Model>
bool EqualiserProcessor<Model>::Store::differs (const juce::File& file)
{
    if (const auto* content = rememberedContent (file))
        return owner.presetContentDiffers (*content);
    auto content = owner.presets.readFile (file);
    if (! content)
        return false;
    const bool differing = owner.presetContentDiffers (*content);
    remember (file, std::move (*content));
    return differing;
}

template <class Model>
const juce::MemoryBlock* EqualiserProcessor<Model>::Store::rememberedContent (const juce::File& file) const
{
    for (const auto& r : remembered)
        if (r.file == file)
            return &r.content;
    return nullptr;
}

template <class Model>
void EqualiserProcessor<Model>::Store::remember (const juce::File& file, juce::MemoryBlock content)
{
    remembered.erase (std::remove_if (remembered.begin(), remembered.end(), [&file] (const Remembered& r) { return r.file == file; }),
                      remembered.end());
    remembered.insert (remembered.begin(), { file, std::move (content) });
    if (remembered.size() > rememberedFiles)
        remembered.resize (rememberedFiles);
}

template <class Model>
void EqualiserProcessor<Model>::Store::setCurrentPath (const juce::String& storedPath)
{
    owner.setCurrentPresetPath (storedPath);
    owner.updateHostDisplay();
}

} // namespace oro
