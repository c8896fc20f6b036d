// The preset store over EqualiserProcessor; included by EqualiserProcessor.h.

namespace oro
{

template <class Model>
PresetSave EqualiserProcessor<Model>::Store::save (const juce::File& file)
{
    if (owner.savePresetFile (file))
        return { true, {} };
    return { false, presetWriteFailedMessage (file) };
}

// Each file is read once, as a legacy image when it is one, else as a
// document; only regular files inside the folder are read.
template <class Model>
bool EqualiserProcessor<Model>::Store::differs (const juce::File& file)
{
    const auto content = owner.presets.readFile (file);
    return content && owner.presetContentDiffers (*content);
}

template <class Model>
void EqualiserProcessor<Model>::Store::setCurrentPath (const juce::String& storedPath)
{
    owner.setCurrentPresetPath (storedPath);
    owner.updateHostDisplay();
}

} // namespace oro
