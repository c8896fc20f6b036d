// Host state, preset files and the A/B slots of EqualiserProcessor: each
// reader decodes with a converter of state/, then applies what it decoded.
// Included by EqualiserProcessor.h.

namespace oro
{

// Only tells the listeners about a value; it does not store it. A caller sets the parameter first,
// as applySlotValues does. The index is used unchecked, so it must name an existing parameter.
template <class Model>
void EqualiserProcessor<Model>::notifyHost (int index, float value)
{
    getParameters()[index]->sendValueChangedMessageToListeners (value);
}

// Copies what getParameter returns into an array indexed by parameter number, which
// presetContentDiffers hands to the comparers as plain data.
template <class Model>
typename EqualiserProcessor<Model>::Values EqualiserProcessor<Model>::valuesNow()
{
    Values values {};
    for (int i = 0; i < numParameters; ++i)
        values[(std::size_t) i] = getParameter (i);
    return values;
}

//==============================================================================
// Documents

template <class Model>
std::unique_ptr<juce::XmlElement> EqualiserProcessor<Model>::createPatchDocument (DocumentMode mode)
{
    // Both forms are written from the bank rather than from getParameter, so what gets saved is
    // what the bank holds.
    return mode == DocumentMode::preset ? PatchDocument::writePreset (bank) : PatchDocument::writeWholeState (bank);
}

template <class Model>
std::unique_ptr<juce::XmlElement> EqualiserProcessor<Model>::createProgramDocument()
{
    return PatchDocument::writeProgram (bank);
}

// The two modes reach the parameters by different routes. A whole state goes into the bank and
// takes effect through setCurrentProgram; a preset is set parameter by parameter, with the host
// told each time. The document is owned here and freed on return, so only decoded values outlive
// it.
template <class Model>
PresetStatus EqualiserProcessor<Model>::readPatchDocument (std::unique_ptr<juce::XmlElement> document, DocumentMode mode)
{
    if (mode == DocumentMode::wholeState)
    {
        // A document that yields no update leaves bank, slot and program as they were.
        if (const auto update = PatchDocument::readWholeState (document.get(), model()))
        {
            bank.apply (*update);
            // The saved program and slot are applied once, after every
            // program has been read.
            if (const auto selection = update->selection)
            {
                // The slot is recorded before the program is set, so setCurrentProgram runs with
                // the saved slot already in the bank. A state without a selection updates the bank
                // and goes no further.
                bank.selectSlot (selection->program, selection->slot);
                setCurrentProgram (selection->program);
            }
        }
        // Returned whether or not an update was read, so it names the route taken and is no sign
        // of success.
        return PresetStatus::wholeStateRead;
    }

    const auto preset = PatchDocument::readPreset (document.get(), model());
    // A preset from a newer version is applied as far as it was understood; with any other status
    // no parameter moves. Parameters the document lacks keep their value: if it holds only 0 and
    // 2, two calls are made and 1 stays as it is.
    if (preset.status == PresetStatus::presetLoaded || preset.status == PresetStatus::presetFromNewerVersion)
        for (int i = 0; i < numParameters; ++i)
            if (preset.values.has (i))
                setParameterNotifyingHost (i, sanitiseParameterValue (preset.values.get (i), parameterInfo (i).defaultValue));
    return preset.status;
}

// The result says whether the document was recognised, not whether anything changed: one with
// neither an update nor a child still gives true.
template <class Model>
bool EqualiserProcessor<Model>::readProgramDocument (std::unique_ptr<juce::XmlElement> document)
{
    const auto program = PatchDocument::readProgram (document.get(), model());
    if (! program)
        return false;
    // The values go to whichever program is current now; no program number is taken from the
    // document.
    if (program->update)
        bank.apply (bank.currentProgram(), *program->update);
    // Sets the program that is already current once more. It has to follow the apply above, so
    // that it works from the updated bank.
    if (program->anyChild)
        setCurrentProgram (bank.currentProgram());
    return true;
}

//==============================================================================
// Host state

template <class Model>
void EqualiserProcessor<Model>::getStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (*createPatchDocument (DocumentMode::wholeState), destData);
}

// The old binary format is tried first, and readLegacyState has already applied the data when it
// returns true. The null and size tests must stay leftmost, because the short circuit keeps an
// empty block away from the readers. Data that neither reader accepts changes nothing.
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

// Same order as setStateInformation, but both readers touch only the current program.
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
bool EqualiserProcessor<Model>::readLegacyProgram (const void* data, int sizeInBytes)
{
    const auto update = LegacyRecords::readProgramBlock (model(), data, sizeInBytes, swapBytes);
    if (! update)
        return false;
    bank.apply (bank.currentProgram(), *update);
    setCurrentProgram (bank.currentProgram());
    return true;
}

// False means the block was not recognised and nothing was changed, which lets setStateInformation
// go on to XML.
template <class Model>
bool EqualiserProcessor<Model>::readLegacyState (const void* data, int sizeInBytes)
{
    const auto update = LegacyRecords::readStateBlock (model(), data, sizeInBytes, swapBytes);
    if (! update)
        return false;
    bank.apply (*update);
    // The current program is applied at once, so that sound, host and editor
    // agree from the start.
    setCurrentProgram (bank.currentProgram());
    return true;
}

// Writes every parameter, unlike the XML preset route, which skips absent ones. Each value is set
// before it is announced, so a listener that reads the parameter back finds the new value.
template <class Model>
void EqualiserProcessor<Model>::applySlotValues (const SlotValues& values)
{
    for (int i = 0; i < numParameters; ++i)
    {
        setParameter (i, values.get (i));
        notifyHost (i, values.get (i));
    }
}

// Tries the formats in the same order as loadPresetContent, so content is compared by the kind of
// reader that would load it.
template <class Model>
bool EqualiserProcessor<Model>::presetContentDiffers (const juce::MemoryBlock& content)
{
    const auto current = valuesNow();
    if (const auto values = LegacyRecords::readPresetImage (model(), content, swapBytes))
        return LegacyRecords::presetImageDiffers (model(), *values, current.data());
    const auto document = SafeXml::parse (content.getData(), content.getSize());
    return PatchDocument::presetDiffers (document.get(), model(), current.data());
}

//==============================================================================
// Preset library

template <class Model>
juce::String EqualiserProcessor<Model>::getCurrentPresetPath()
{
    return bank.presetPath (bank.currentProgram(), bank.selectedSlot());
}

// The path belongs to one slot of one program, so the other slot keeps its own.
template <class Model>
void EqualiserProcessor<Model>::setCurrentPresetPath (const juce::String& path)
{
    bank.setPresetPath (bank.currentProgram(), bank.selectedSlot(), path);
    hostRefresh.markNamesStale();
}

template <class Model>
juce::String EqualiserProcessor<Model>::getPresetPath (int slot)
{
    return bank.presetPath (bank.currentProgram(), slot);
}

template <class Model>
PresetStatus EqualiserProcessor<Model>::loadPresetContent (const juce::MemoryBlock& content)
{
    // An old image is applied here and reported with a status of its own; anything else is left to
    // the XML reader, whose status is passed on.
    if (const auto values = LegacyRecords::readPresetImage (model(), content, swapBytes))
    {
        applySlotValues (*values);
        return PresetStatus::legacyPresetLoaded;
    }
    return readPatchDocument (SafeXml::parse (content.getData(), content.getSize()), DocumentMode::preset);
}

template <class Model>
std::optional<juce::String> EqualiserProcessor<Model>::savePresetFile (const juce::File& file)
{
    // The library confines the write to the preset folder.
    auto text = createPatchDocument (DocumentMode::preset)->toString();
    if (! presets.writeFile (file, text))
        return std::nullopt;
    return text;
}

//==============================================================================
// A/B slots

template <class Model>
int EqualiserProcessor<Model>::getSelectedSlot()
{
    return bank.selectedSlot();
}

// Ignores any slot but 0 and 1. It only records the choice in the bank; telling the host and
// raising the change flags is left to switchToSlot.
template <class Model>
void EqualiserProcessor<Model>::setSelectedSlot (int slot)
{
    if (slot == 0 || slot == 1)
        bank.selectSlot (bank.currentProgram(), slot);
}

// Both slots are checked before the bank is touched, so one bad number means no copy at all.
// Nothing is announced here.
template <class Model>
void EqualiserProcessor<Model>::copySlot (int from, int to)
{
    if ((from != 0 && from != 1) || (to != 0 && to != 1))
        return;
    bank.copySlot (from, to);
}

template <class Model>
void EqualiserProcessor<Model>::switchToSlot (int slot)
{
    // Checked here although setSelectedSlot checks too: with slot 2 that call would do nothing,
    // yet the lines below would still announce a change.
    if (slot != 0 && slot != 1)
        return;
    setSelectedSlot (slot);
    // Must come after the selection, because it sends out what getParameter returns at that point.
    for (int i = 0; i < numParameters; ++i)
        setParameterNotifyingHost (i, getParameter (i));
    // Raised after the loop, so whoever reacts to the flags finds every parameter already sent.
    changeFlags.raise (ChangeFlags::Change::preset);
    changeFlags.raise (ChangeFlags::Change::values);
    hostRefresh.markNamesStale();
    updateHostDisplay();
}

} // namespace oro
