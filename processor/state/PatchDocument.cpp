/*
 * Converts between a program bank and XML trees. The writers start from a common root and
 * Properties element, add one attribute of their own where needed, and then the values. The
 * readers walk the same levels down and collect what they find in update structures, leaving the
 * bank untouched. Both sides are tied together by attribute order and element order, so a change
 * to a writer's order changes what the readers see.
 */
#include "PatchDocument.h"

#include "PatchFormat.h"

#include "../PresetLibrary.h"

#include <ProductIdentity.h>

#include <cmath>

namespace oro::PatchDocument
{

namespace
{
    const char* const rootTag = "tolvarPatch";
    const char* const propertiesTag = "Properties";

    bool isTag (const juce::XmlElement* e, const char* tag) { return e != nullptr && e->getTagName().equalsIgnoreCase (tag); }

    //==========================================================================
    // Writing

    juce::XmlElement& addProperties (juce::XmlElement& root, const ModelDescription& model)
    {
        root.createNewChildElement ("DeviceName")->addTextElement (model.name);
        auto* props = root.createNewChildElement (propertiesTag);
        // Order matters, as the readers take attributes by position. These three hold positions 0
        // to 2, so the one a caller adds next lands at 3, where activePreset or activeChannel is
        // looked up; another attribute added before it would shift it.
        props->setAttribute ("deviceProductID", model.productId());
        props->setAttribute ("deviceVersion", productRecord::version);
        props->setAttribute ("presetVersion", "2.0");
        return *props;
    }

    std::unique_ptr<juce::XmlElement> newRoot()
    {
        auto root = std::make_unique<juce::XmlElement> (rootTag);
        root->setAttribute ("version", "1.0");
        return root;
    }

    void addValueList (juce::XmlElement& parent, const ProgramBank& bank, int program, int slot)
    {
        const auto& model = bank.model();
        for (int i = 0; i < model.numParameters; ++i)
        {
            const auto& s = model.parameter (i);
            auto* value = parent.createNewChildElement ("Value");
            // The name must stay the first attribute, as readValueList and presetDiffers match on
            // position 0; the type is not read back.
            value->setAttribute ("property", s.name);
            value->setAttribute ("type", PatchValueFormat::typeName (s.kind));
            value->addTextElement (PatchValueFormat::write (s.kind, s.steps, bank.value (program, slot, i)));
        }
    }

    // The stored XML calls a slot a "Channel".
    void addSlot (juce::XmlElement& parent, const ProgramBank& bank, int program, int slot)
    {
        auto* slotElement = parent.createNewChildElement ("Channel");
        // The slot number has to come first because the path is read from position 1. Its value is
        // not used: readSlots numbers slots by element order.
        slotElement->setAttribute ("channel", slot);
        slotElement->setAttribute ("presetPath", bank.presetPath (program, slot));
        addValueList (*slotElement, bank, program, slot);
    }

    //==========================================================================
    // Reading: attributes are taken by position, as stored files have always
    // been read.

    void readValueList (const juce::XmlElement& list, const ModelDescription& model, SlotValues& values)
    {
        for (auto* v : list.getChildIterator())
        {
            const int index = model.parameterNamed (attributeAt (*v, 0));
            if (index < 0)
                continue;
            const auto& s = model.parameter (index);
            // The value is kept as stored; ProgramBank::apply sanitises the values of an update on
            // their way into the bank.
            values.set (index, PatchValueFormat::read (s.kind, s.steps, v->getAllSubText()));
        }
    }

    // The first two element children of an element, as slots A and B;
    // returns how many there were.
    int readSlots (const juce::XmlElement& parent, const ModelDescription& model, ProgramUpdate& update)
    {
        int slot = 0;
        for (auto* slotElement : parent.getChildIterator())
        {
            if (slotElement->isTextElement())
                continue;
            if (slot >= ProgramBank::numSlots)
                break;
            // A slot filled by an earlier Properties element is kept, so later values are laid
            // over the earlier ones and parameters not named again stay.
            auto& given = update.slots[(std::size_t) slot];
            if (! given)
                given.emplace();
            // A path no preset folder can hold reads as the default one.
            const auto path = attributeAt (*slotElement, 1);
            given->presetPath = PresetLibrary::isWithinBounds (path) ? path : juce::String (model.defaultPresetPath);
            readValueList (*slotElement, model, given->values);
            ++slot;
        }
        return slot;
    }
} // namespace

std::unique_ptr<juce::XmlElement> writeWholeState (const ProgramBank& bank)
{
    auto root = newRoot();
    auto& props = addProperties (*root, bank.model());
    props.setAttribute ("activePreset", bank.currentProgram());
    for (int i = 0; i < ProgramBank::numPrograms; ++i)
    {
        auto* preset = props.createNewChildElement ("Preset");
        // This holds position 0 so that activeChannel sits at 1, where readWholeState looks for
        // it; programs themselves are numbered by element order.
        preset->setAttribute ("preset", i);
        preset->setAttribute ("activeChannel", bank.selectedSlot (i));
        for (int slot = 0; slot < ProgramBank::numSlots; ++slot)
            addSlot (*preset, bank, i, slot);
    }
    return root;
}

std::unique_ptr<juce::XmlElement> writeProgram (const ProgramBank& bank)
{
    auto root = newRoot();
    auto& props = addProperties (*root, bank.model());
    // Read once, so the selection and both slots come from one program even if the current program
    // changes meanwhile.
    const int program = bank.currentProgram();
    props.setAttribute ("activeChannel", bank.selectedSlot (program));
    for (int slot = 0; slot < ProgramBank::numSlots; ++slot)
        addSlot (props, bank, program, slot);
    return root;
}

std::unique_ptr<juce::XmlElement> writePreset (const ProgramBank& bank)
{
    auto root = newRoot();
    auto& props = addProperties (*root, bank.model());
    // The values sit directly under Properties, with no Channel around them, which is where
    // readPreset and presetDiffers look.
    addValueList (props, bank, bank.currentProgram(), bank.selectedSlot());
    return root;
}

std::optional<BankUpdate> readWholeState (const juce::XmlElement* document, const ModelDescription& model)
{
    if (! isTag (document, rootTag))
        return std::nullopt;

    BankUpdate bank;
    // The saved program and slot (program 0, slot A when the document names
    // none); a later Properties element starts over.
    ProgramSelection remembered;
    bool anyChild = false;
    for (auto* child : document->getChildIterator())
    {
        anyChild = true;
        if (! isTag (child, propertiesTag))
            continue;
        remembered = {};
        // A missing number reads as 0, so a document without it can still remember program 0 with
        // the slot that program names.
        const int activePreset = integerAttributeAt (*child, 3);
        int i = 0;
        // Twelve programs of two slots: further elements are ignored.
        for (auto* presetElement : child->getChildIterator())
        {
            if (presetElement->isTextElement())
                continue;
            if (i >= ProgramBank::numPrograms)
                break;
            auto& program = bank.programs[(std::size_t) i];
            if (! program)
                program.emplace();
            const int selected = integerAttributeAt (*presetElement, 1);
            program->selectedSlot = juce::jlimit (0, 1, selected);
            // The saved selection counts only where its slot was read.
            const int slotsRead = readSlots (*presetElement, model, *program);
            // The unclamped number is tested: an activeChannel of 5 becomes slot 1 in the program,
            // but 5 < 2 fails and the selection stays at program 0, slot A. With a single Channel
            // read, an activeChannel of 1 fails too, as 1 < 1 is false.
            if (activePreset == i && selected >= 0 && selected < slotsRead)
                remembered = { i, selected };
            ++i;
        }
    }
    if (anyChild)
        bank.selection = remembered;
    return bank;
}

std::optional<ProgramDocument> readProgram (const juce::XmlElement* document, const ModelDescription& model)
{
    if (! isTag (document, rootTag))
        return std::nullopt;

    ProgramDocument result;
    for (auto* child : document->getChildIterator())
    {
        // Any child sets this, even DeviceName or text, so anyChild can be true while there is no
        // update.
        result.anyChild = true;
        if (! isTag (child, propertiesTag))
            continue;
        if (! result.update)
            result.update.emplace();
        result.update->selectedSlot = juce::jlimit (0, 1, integerAttributeAt (*child, 3));
        readSlots (*child, model, *result.update);
    }
    return result;
}

PresetDocumentValues readPreset (const juce::XmlElement* document, const ModelDescription& model)
{
    PresetDocumentValues result;
    if (! isTag (document, rootTag))
        return result;

    // Only the first Properties element counts here, whereas the other readers go on to later
    // ones.
    const juce::XmlElement* props = nullptr;
    for (auto* child : document->getChildIterator())
        if (isTag (child, propertiesTag))
        {
            props = child;
            break;
        }
    if (props == nullptr)
        return result;

    // The product is checked before any value is read, so another product's preset comes back with
    // no values.
    if (attributeAt (*props, 0) != model.productId())
    {
        result.status = PresetStatus::presetOfAnotherProduct;
        return result;
    }

    readValueList (*props, model, result.values);
    // A newer version changes only the status, as the values are read either way. 2.0 is not above
    // 2.0 and loads as usual, 2.1 is reported as newer, and text that is no number counts as 0.
    result.status = NumberText::decimal (attributeAt (*props, 2)).value_or (0.0) > 2.0 ? PresetStatus::presetFromNewerVersion : PresetStatus::presetLoaded;
    return result;
}

bool presetDiffers (const juce::XmlElement* document, const ModelDescription& model, const float* currentValues)
{
    if (! isTag (document, rootTag))
        return false;

    for (auto* props : document->getChildIterator())
    {
        if (! isTag (props, propertiesTag))
            continue;
        for (auto* v : props->getChildIterator())
        {
            const int index = model.parameterNamed (attributeAt (*v, 0));
            if (index < 0)
                continue;
            const auto& s = model.parameter (index);
            float current = currentValues[index];
            // A switch is written as true for anything above 0, so a current value of 0.3 has to
            // compare as 1 to match its own saved text.
            if (s.kind == ParameterKind::toggle)
                current = current > 0.0f ? 1.0f : 0.0f;
            const float stored = PatchValueFormat::read (s.kind, s.steps, v->getAllSubText());
            // Writing five decimals moves a continuous value by at most about 0.000005, so one
            // just saved stays under the tolerance. The negated test makes NaN count as different,
            // since any such comparison with NaN is false.
            if (! (std::abs (current - stored) < 0.00001f))
                return true;
        }
    }
    return false;
}

} // namespace oro::PatchDocument
