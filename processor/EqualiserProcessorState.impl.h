// Host state, preset documents, the old binary records, the preset library
// and the A/B slots of EqualiserProcessor; included by EqualiserProcessor.h.

namespace oro
{

namespace patch
{
    inline const char* root = "tolvarPatch";
    inline const char* properties = "Properties";

    inline bool isTag (const juce::XmlElement* e, const char* tag) { return e != nullptr && e->getTagName().equalsIgnoreCase (tag); }
} // namespace patch

//==============================================================================
template <class Model>
void EqualiserProcessor<Model>::setPath (Program<numParameters>& p, int slot, const juce::String& path)
{
    const juce::ScopedLock lock (pathLock);
    p.presetPath[(std::size_t) (slot & 1)] = path;
}

template <class Model>
juce::String EqualiserProcessor<Model>::pathOf (const Program<numParameters>& p, int slot) const
{
    const juce::ScopedLock lock (pathLock);
    return p.presetPath[(std::size_t) (slot & 1)];
}

template <class Model>
int EqualiserProcessor<Model>::parameterNamed (const juce::String& name)
{
    for (int i = 0; i < numParameters; ++i)
        if (name == parameterInfo (i).name)
            return i;
    return -1;
}

template <class Model>
void EqualiserProcessor<Model>::notifyHost (int index, float value)
{
    getParameters()[index]->sendValueChangedMessageToListeners (value);
}

template <class Model>
void EqualiserProcessor<Model>::storeSlot (Program<numParameters>& p, int slot, const Values& values)
{
    for (int i = 0; i < numParameters; ++i)
        p.values[(std::size_t) (slot & 1)][(std::size_t) i] = values[(std::size_t) i];
}

//==============================================================================
// Writing documents

template <class Model>
juce::XmlElement& EqualiserProcessor<Model>::addProperties (juce::XmlElement& root) const
{
    root.createNewChildElement ("DeviceName")->addTextElement (Model::name);
    auto* props = root.createNewChildElement (patch::properties);
    props->setAttribute ("deviceProductID", juce::String ("com.tolvar.") + Model::name);
    props->setAttribute ("deviceVersion", "1.1.5");
    props->setAttribute ("presetVersion", "2.0");
    return *props;
}

template <class Model>
void EqualiserProcessor<Model>::addValueList (juce::XmlElement& parent, const Program<numParameters>& p, int slot) const
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& s = parameterInfo (i);
        auto* value = parent.createNewChildElement ("Value");
        value->setAttribute ("property", s.name);
        value->setAttribute ("type", PatchValueFormat::typeName (s.kind));
        value->addTextElement (PatchValueFormat::write (s.kind, s.steps, p.values[(std::size_t) (slot & 1)][(std::size_t) i].load()));
    }
}

template <class Model>
juce::XmlElement* EqualiserProcessor<Model>::addChannel (juce::XmlElement& parent, Program<numParameters>& p, int slot)
{
    auto* channel = parent.createNewChildElement ("Channel");
    channel->setAttribute ("channel", slot);
    channel->setAttribute ("presetPath", pathOf (p, slot));
    addValueList (*channel, p, slot);
    return channel;
}

template <class Model>
std::unique_ptr<juce::XmlElement> EqualiserProcessor<Model>::createPatchDocument (DocumentMode mode)
{
    auto root = std::make_unique<juce::XmlElement> (patch::root);
    root->setAttribute ("version", "1.0");
    auto& props = addProperties (*root);

    if (mode == DocumentMode::preset)
    {
        auto& p = program();
        addValueList (props, p, p.activeChannel.load());
        return root;
    }

    props.setAttribute ("activePreset", juce::jlimit (0, numPrograms - 1, currentProgram.load()));
    for (int i = 0; i < numPrograms; ++i)
    {
        auto& p = programs[(std::size_t) i];
        auto* preset = props.createNewChildElement ("Preset");
        preset->setAttribute ("preset", i);
        preset->setAttribute ("activeChannel", p.activeChannel.load() & 1);
        for (int slot = 0; slot < 2; ++slot)
            addChannel (*preset, p, slot);
    }
    return root;
}

template <class Model>
std::unique_ptr<juce::XmlElement> EqualiserProcessor<Model>::createProgramDocument()
{
    auto root = std::make_unique<juce::XmlElement> (patch::root);
    root->setAttribute ("version", "1.0");
    auto& props = addProperties (*root);
    auto& p = program();
    props.setAttribute ("activeChannel", p.activeChannel.load() & 1);
    for (int slot = 0; slot < 2; ++slot)
        addChannel (props, p, slot);
    return root;
}

//==============================================================================
// Reading documents

template <class Model>
void EqualiserProcessor<Model>::readValueList (const juce::XmlElement& list, Program<numParameters>& p, int slot)
{
    for (auto* v : list.getChildIterator())
    {
        const int index = parameterNamed (attributeAt (*v, 0));
        if (index < 0)
            continue;
        const auto& s = parameterInfo (index);
        const float value = PatchValueFormat::read (s.kind, s.steps, v->getAllSubText());
        p.values[(std::size_t) (slot & 1)][(std::size_t) index] = sanitiseParameterValue (value, s.defaultValue);
    }
}

template <class Model>
int EqualiserProcessor<Model>::readPatchDocument (std::unique_ptr<juce::XmlElement> document, DocumentMode mode)
{
    if (mode == DocumentMode::wholeState)
    {
        if (! patch::isTag (document.get(), patch::root))
            return wholeStateRead;

        // The saved program and slot are applied once, after every child has
        // been read (program 0, slot A when the document names none).
        int rememberedProgram = 0, rememberedSlot = 0;
        bool anyChild = false;
        for (auto* child : document->getChildIterator())
        {
            anyChild = true;
            if (! patch::isTag (child, patch::properties))
                continue;
            rememberedProgram = 0;
            rememberedSlot = 0;
            const int activePreset = integerAttributeAt (*child, 3);
            int i = 0;
            // Twelve programs of two slots: further elements are ignored.
            for (auto* presetElement : child->getChildIterator())
            {
                if (presetElement->isTextElement())
                    continue;
                if (i >= numPrograms)
                    break;
                auto& p = programs[(std::size_t) i];
                const int selected = integerAttributeAt (*presetElement, 1);
                p.activeChannel = juce::jlimit (0, 1, selected);
                int c = 0;
                for (auto* channel : presetElement->getChildIterator())
                {
                    if (channel->isTextElement())
                        continue;
                    if (c >= 2)
                        break;
                    setPath (p, c, attributeAt (*channel, 1));
                    if (activePreset == i && selected == c)
                    {
                        rememberedProgram = i;
                        rememberedSlot = c;
                    }
                    readValueList (*channel, p, c);
                    ++c;
                }
                ++i;
            }
        }
        if (anyChild)
        {
            currentProgram = rememberedProgram;
            programs[(std::size_t) rememberedProgram].activeChannel = rememberedSlot;
            setCurrentProgram (rememberedProgram);
        }
        return wholeStateRead;
    }

    if (! patch::isTag (document.get(), patch::root))
        return notAPreset;

    juce::XmlElement* props = nullptr;
    for (auto* child : document->getChildIterator())
        if (patch::isTag (child, patch::properties))
        {
            props = child;
            break;
        }
    if (props == nullptr)
        return notAPreset;

    if (attributeAt (*props, 0) != juce::String ("com.tolvar.") + Model::name)
        return presetOfAnotherProduct;

    for (auto* v : props->getChildIterator())
    {
        const int index = parameterNamed (attributeAt (*v, 0));
        if (index < 0)
            continue;
        const auto& s = parameterInfo (index);
        setParameterNotifyingHost (index, sanitiseParameterValue (PatchValueFormat::read (s.kind, s.steps, v->getAllSubText()), s.defaultValue));
    }

    return attributeAt (*props, 2).getDoubleValue() > 2.0 ? presetFromNewerVersion : presetLoaded;
}

template <class Model>
bool EqualiserProcessor<Model>::readProgramDocument (std::unique_ptr<juce::XmlElement> document)
{
    if (! patch::isTag (document.get(), patch::root))
        return false;

    for (auto* child : document->getChildIterator())
    {
        if (patch::isTag (child, patch::properties))
        {
            auto& p = program();
            p.activeChannel = juce::jlimit (0, 1, integerAttributeAt (*child, 3));
            int c = 0;
            for (auto* channel : child->getChildIterator())
            {
                if (channel->isTextElement())
                    continue;
                if (c >= 2)
                    break;
                setPath (p, c, attributeAt (*channel, 1));
                readValueList (*channel, p, c);
                ++c;
            }
        }
        setCurrentProgram (currentProgram.load());
    }
    return true;
}

template <class Model>
bool EqualiserProcessor<Model>::presetDocumentDiffers (std::unique_ptr<juce::XmlElement> document)
{
    if (! patch::isTag (document.get(), patch::root))
        return false;

    for (auto* props : document->getChildIterator())
    {
        if (! patch::isTag (props, patch::properties))
            continue;
        for (auto* v : props->getChildIterator())
        {
            const int index = parameterNamed (attributeAt (*v, 0));
            if (index < 0)
                continue;
            const auto& s = parameterInfo (index);
            float current = getParameter (index);
            if (s.kind == ParameterKind::toggle)
                current = current > 0.0f ? 1.0f : 0.0f;
            const float stored = PatchValueFormat::read (s.kind, s.steps, v->getAllSubText());
            if (! (std::abs (current - stored) < 0.00001f))
                return true;
        }
    }
    return false;
}

//==============================================================================
// Host state

template <class Model>
void EqualiserProcessor<Model>::getStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (*createPatchDocument (DocumentMode::wholeState), destData);
}

template <class Model>
void EqualiserProcessor<Model>::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0 || readLegacyState (data, sizeInBytes))
        return;
    if (auto xml = SafeXml::fromStateBlock (data, sizeInBytes))
        readPatchDocument (std::move (xml), DocumentMode::wholeState);
}

template <class Model>
void EqualiserProcessor<Model>::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (*createProgramDocument(), destData);
}

template <class Model>
void EqualiserProcessor<Model>::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0 || readLegacyProgram (data, sizeInBytes))
        return;
    if (auto xml = SafeXml::fromStateBlock (data, sizeInBytes))
        readProgramDocument (std::move (xml));
}

//==============================================================================
// Old binary records

template <class Model>
float EqualiserProcessor<Model>::convertLegacyValue (int index, float stored)
{
    const auto& s = parameterInfo (index);
    float value = stored;
    if (s.role == ParameterRole::power)
        value = stored == 0.0f ? 1.0f : 0.0f; // stored as "bypassed"
    else if (s.kind == ParameterKind::stepped)
        value = std::floor (stored * (float) s.steps) / (float) s.steps;
    return sanitiseParameterValue (value, s.defaultValue);
}

template <class Model>
bool EqualiserProcessor<Model>::readLegacyImageValues (const LegacyReader& reader, std::size_t offset, Values& values) const
{
    if (! reader.has (offset, (std::size_t) Model::legacyImageSize))
        return false;
    for (int i = 0; i < numParameters; ++i)
        values[(std::size_t) i] = convertLegacyValue (i, reader.float32 (offset + (std::size_t) LegacyLayout::valuesOffset + 4 * (std::size_t) i));
    return true;
}

namespace legacy
{
    template <class Model>
    LegacyLayout layout()
    {
        return { Model::legacyImageSize };
    }
} // namespace legacy

template <class Model>
bool EqualiserProcessor<Model>::readLegacyProgram (const void* data, int sizeInBytes)
{
    const auto layout = legacy::layout<Model>();
    LegacyReader reader (data, (std::size_t) juce::jmax (0, sizeInBytes), swapBytes);
    if (sizeInBytes != layout.programBlockSize() || reader.word16 (0) != 1)
        return false;

    Values a {}, b {};
    if (! readLegacyImageValues (reader, LegacyLayout::imageAOffset, a)
        || ! readLegacyImageValues (reader, (std::size_t) (LegacyLayout::imageAOffset + layout.imageSize), b))
        return false;

    auto& p = program();
    p.activeChannel = juce::jlimit (0, 1, (int) (std::int32_t) reader.word32 (LegacyLayout::slotOffset));
    setPath (p, 0, reader.text (LegacyLayout::pathAOffset, LegacyLayout::pathSize));
    setPath (p, 1, reader.text (LegacyLayout::pathBOffset, LegacyLayout::pathSize));
    storeSlot (p, 0, a);
    storeSlot (p, 1, b);
    setCurrentProgram (currentProgram.load());
    return true;
}

template <class Model>
bool EqualiserProcessor<Model>::readLegacyState (const void* data, int sizeInBytes)
{
    const auto layout = legacy::layout<Model>();
    LegacyReader reader (data, (std::size_t) juce::jmax (0, sizeInBytes), swapBytes);
    if (sizeInBytes != layout.stateBlockSize() || reader.word16 (6) != 1)
        return false;

    for (int i = 0; i < numPrograms; ++i)
    {
        const auto block = (std::size_t) (LegacyLayout::stateHeaderSize + i * layout.programBlockSize());
        Values a {}, b {};
        if (! readLegacyImageValues (reader, block + LegacyLayout::imageAOffset, a)
            || ! readLegacyImageValues (reader, block + (std::size_t) (LegacyLayout::imageAOffset + layout.imageSize), b))
            return false;

        auto& p = programs[(std::size_t) i];
        p.activeChannel = juce::jlimit (0, 1, (int) (std::int32_t) reader.word32 (block + LegacyLayout::slotOffset));
        setPath (p, 0, reader.text (block + LegacyLayout::pathAOffset, LegacyLayout::pathSize));
        setPath (p, 1, reader.text (block + LegacyLayout::pathBOffset, LegacyLayout::pathSize));
        storeSlot (p, 0, a);
        storeSlot (p, 1, b);
    }
    // The current program is applied at once, so that sound, host and editor
    // agree from the start.
    setCurrentProgram (currentProgram.load());
    return true;
}

namespace legacy
{
    // True when content is a legacy preset image: the magic, a version of 1
    // (in either byte order) and at least the whole image.
    template <class Model>
    bool isPresetImage (const juce::MemoryBlock& content)
    {
        if ((int) content.getSize() < Model::legacyImageSize)
            return false;
        const auto* bytes = static_cast<const char*> (content.getData());
        if (std::memcmp (bytes, Model::legacyMagic, 5) != 0 || bytes[5] != 0)
            return false;
        const auto version = (std::uint16_t) ((std::uint8_t) bytes[6] | ((std::uint8_t) bytes[7] << 8));
        return version == 1 || version == 256;
    }
} // namespace legacy

template <class Model>
bool EqualiserProcessor<Model>::readLegacyPresetValues (const juce::MemoryBlock& content, Values& values) const
{
    if (! legacy::isPresetImage<Model> (content))
        return false;
    LegacyReader reader (content.getData(), content.getSize(), swapBytes);
    return readLegacyImageValues (reader, 0, values);
}

template <class Model>
bool EqualiserProcessor<Model>::readLegacyPresetValues (const juce::File& file, Values& values) const
{
    const auto content = presets.readFile (file);
    return content && readLegacyPresetValues (*content, values);
}

template <class Model>
void EqualiserProcessor<Model>::applyLegacyValues (const Values& values)
{
    for (int i = 0; i < numParameters; ++i)
    {
        setParameter (i, values[(std::size_t) i]);
        notifyHost (i, values[(std::size_t) i]);
    }
}

template <class Model>
int EqualiserProcessor<Model>::loadLegacyPreset (const juce::File& file)
{
    Values values {};
    if (! readLegacyPresetValues (file, values))
        return notALegacyPreset;
    applyLegacyValues (values);
    return legacyPresetLoaded;
}

template <class Model>
bool EqualiserProcessor<Model>::legacyPresetDiffers (const juce::File& file)
{
    const auto content = presets.readFile (file);
    return content && legacyPresetDiffers (*content);
}

template <class Model>
bool EqualiserProcessor<Model>::legacyPresetDiffers (const juce::MemoryBlock& content)
{
    Values values {};
    if (! readLegacyPresetValues (content, values))
        return false;

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& s = parameterInfo (i);
        const float difference = std::abs (values[(std::size_t) i] - getParameter (i));
        // Switches differ when they lie at least one whole step apart. The
        // tolerance keeps float rounding (0.4f - 0.3f is just below 0.1) from
        // hiding a step.
        const bool differs = s.kind == ParameterKind::stepped ? (double) difference * s.steps + 1.0e-4 >= 1.0
                                                              : difference >= 0.0001f;
        if (differs)
            return true;
    }
    return false;
}

//==============================================================================
// Preset library

template <class Model>
juce::String EqualiserProcessor<Model>::getCurrentPresetPath()
{
    auto& p = program();
    return pathOf (p, p.activeChannel.load());
}

template <class Model>
void EqualiserProcessor<Model>::setCurrentPresetPath (const juce::String& path)
{
    auto& p = program();
    setPath (p, p.activeChannel.load(), path);
    programNamesStale = true;
}

template <class Model>
juce::String EqualiserProcessor<Model>::getPresetPath (int slot)
{
    return pathOf (program(), slot);
}

template <class Model>
int EqualiserProcessor<Model>::loadPresetFile (const juce::String& fullPath)
{
    // Only regular files inside the preset folder are ever opened (the
    // library reads nothing else), and each is read once: as a legacy image
    // when it is one, else as a document.
    if (fullPath.isEmpty() || fullPath.getNumBytesAsUTF8() > ConfinedFiles::maximumPathBytes || fullPath.containsChar (0)
        || ! juce::File::isAbsolutePath (fullPath))
        return notAPreset;
    const auto content = presets.readFile (juce::File (fullPath));
    if (! content)
        return notAPreset;

    Values values {};
    if (readLegacyPresetValues (*content, values))
    {
        applyLegacyValues (values);
        return legacyPresetLoaded;
    }
    return readPatchDocument (SafeXml::parse (content->getData(), content->getSize()), DocumentMode::preset);
}

template <class Model>
bool EqualiserProcessor<Model>::savePresetFile (const juce::File& file)
{
    // The library confines the write to the preset folder.
    return presets.writeFile (file, createPatchDocument (DocumentMode::preset)->toString());
}

//==============================================================================
// A/B slots

template <class Model>
int EqualiserProcessor<Model>::getSelectedSlot()
{
    return program().activeChannel.load() & 1;
}

template <class Model>
void EqualiserProcessor<Model>::setSelectedSlot (int slot)
{
    if (slot == 0 || slot == 1)
        program().activeChannel = slot;
}

template <class Model>
void EqualiserProcessor<Model>::copySlot (int from, int to)
{
    if ((from != 0 && from != 1) || (to != 0 && to != 1))
        return;
    auto& p = program();
    for (int i = 0; i < numParameters; ++i)
        p.values[(std::size_t) to][(std::size_t) i] = p.values[(std::size_t) from][(std::size_t) i].load();
}

template <class Model>
void EqualiserProcessor<Model>::switchToSlot (int slot)
{
    if (slot != 0 && slot != 1)
        return;
    setSelectedSlot (slot);
    for (int i = 0; i < numParameters; ++i)
        setParameterNotifyingHost (i, getParameter (i));
    presetChanged = true;
    parametersChanged = true;
    programNamesStale = true;
    updateHostDisplay();
}

} // namespace oro
