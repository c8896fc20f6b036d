// Implementation of EqualiserProcessor; included by EqualiserProcessor.h.

#include "ForwardingParameter.h"
#include "HostHandler.h"

namespace oro
{

template <class Model>
int EqualiserProcessor<Model>::indexOfRole (ParameterRole role) const
{
    for (int i = 0; i < numParameters; ++i)
        if (parameterInfo (i).role == role)
            return i;
    jassertfalse;
    return 0;
}

template <class Model>
EqualiserProcessor<Model>::EqualiserProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& s = parameterInfo (i);
        currentValues[(std::size_t) i] = s.defaultValue;
        appliedValues[(std::size_t) i] = s.defaultValue;
        // The walk's position always says where the module's switch is.
        if (s.kind == ParameterKind::stepped)
            walks[(std::size_t) i].position = nearestPosition (s.defaultValue, s.steps, s.roundProductToFloat);
        addParameter (new ForwardingParameter<EqualiserProcessor> (*this, i, parameterInfo (i).name));
    }

    // Defined ramps for a host that processes before it prepares.
    const auto length = glideLengthForRate (44100.0f);
    outputRamp.settle (rampRestValue (ParameterRole::output), length);
    phaseRamp.settle (rampRestValue (ParameterRole::phase), length / 2);

    ticker.startTimer (50);
}

template <class Model>
EqualiserProcessor<Model>::~EqualiserProcessor()
{
    stopTicks();
}

// The framework releases its timer lock before it calls a callback, so a
// stopTimer from another thread can return while a tick has been dispatched
// and not yet begun. Holding the message manager's lock keeps the message
// thread between two messages: no tick is running, and after stopTimer none
// starts. (The framework's VST3 wrapper deletes its editors the same way.)
// Without a message manager no timer can fire at all.
template <class Model>
void EqualiserProcessor<Model>::stopTicks()
{
    if (juce::MessageManager::existsAndIsCurrentThread() || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
    {
        ticker.stopTimer();
        return;
    }
    const juce::MessageManagerLock messageThreadHeld;
    ticker.stopTimer();
}

template <class Model>
void EqualiserProcessor<Model>::tick()
{
    if (! factoryPresetsOffered)
        installFactoryPresets();
    advanceSwitchWalks();
    tellHost();
}

// Installed system-wide, the first instance a user opens copies the factory
// presets into their preset folder (once; see FactoryPresets). Not in the
// constructor, which hosts also run on their own threads and while they
// scan: on the message thread, once the instance is in use.
template <class Model>
void EqualiserProcessor<Model>::installFactoryPresets()
{
    factoryPresetsOffered = true;
    if (const auto content = InstalledContent::ofThisModule())
        FactoryPresets::installOnFirstUse (FactoryPresets (content->factoryPresets (Model::name), presets.getFolder()),
                                           FactoryPresets::markerFor (Model::name));
}

//==============================================================================
template <class Model>
const juce::String EqualiserProcessor<Model>::getParameterName (int index)
{
    return isValidIndex (index) ? juce::String (parameterInfo (index).name) : juce::String();
}

template <class Model>
float EqualiserProcessor<Model>::getParameter (int index)
{
    if (! isValidIndex (index))
        return 0.0f;
    return bank.currentValue (index);
}

template <class Model>
float EqualiserProcessor<Model>::getParameterDefaultValue (int index)
{
    return isValidIndex (index) ? parameterInfo (index).defaultValue : 0.0f;
}

template <class Model>
juce::String EqualiserProcessor<Model>::textForValue (int index, float value)
{
    if (! isValidIndex (index))
        return {};
    return juce::String (parameterText (parameterInfo (index), sanitiseParameterValue (value, parameterInfo (index).defaultValue)));
}

template <class Model>
float EqualiserProcessor<Model>::valueForText (int index, const juce::String& text)
{
    if (! isValidIndex (index))
        return 0.0f;
    const auto& s = parameterInfo (index);
    switch (s.textStyle)
    {
        case TextStyle::onOff:
            return text.trim().equalsIgnoreCase ("Off") ? 0.0f : 1.0f;
        case TextStyle::bandGain:
            return juce::jlimit (0.0f, 1.0f, ((float) NumberText::decimal (text).value_or (0.0) + 10.0f) / 20.0f);
        case TextStyle::outputGain:
            return juce::jlimit (0.0f, 1.0f, ((float) NumberText::decimal (text).value_or (0.0) + 20.0f) / 40.0f);
        case TextStyle::labels:
            for (std::size_t k = 0; k < s.numLabels; ++k)
                if (text.trim().equalsIgnoreCase (s.labels[k].text))
                    return positionValue ((int) k, s.steps);
            return s.defaultValue;
    }
    return s.defaultValue;
}

template <class Model>
const juce::String EqualiserProcessor<Model>::getParameterText (int index)
{
    return isValidIndex (index) ? textForValue (index, currentValues[(std::size_t) index].load()) : juce::String();
}

template <class Model>
void EqualiserProcessor<Model>::setParameter (int index, float value)
{
    if (! isValidIndex (index))
        return;

    const auto& s = parameterInfo (index);
    value = sanitiseParameterValue (value, s.defaultValue);
    const auto i = (std::size_t) index;

    bank.setCurrentValue (index, value);
    currentValues[i] = value;
    changeFlags.raise (ChangeFlags::Change::values);

    if (s.role != ParameterRole::module)
    {
        // Read by the audio callback from currentValues.
        appliedValues[i] = value;
        return;
    }

    if (s.kind == ParameterKind::stepped)
    {
        // The walk picks up the newest value on the next timer tick. A walk
        // in progress is always re-aimed, so it ends where the stored value
        // says even if that equals the position it is passing.
        if (value != appliedValues[i].load() || walks[i].walking.load())
            walks[i].retarget = true;
        return;
    }

    if (value != appliedValues[i].load())
    {
        designs.request (index, value);
        appliedValues[i] = value;
    }
}

template <class Model>
void EqualiserProcessor<Model>::setParameterNotifyingHost (int index, float value)
{
    if (isValidIndex (index))
        getParameters()[index]->setValueNotifyingHost (value);
}

template <class Model>
void EqualiserProcessor<Model>::advanceSwitchWalks()
{
    for (int index = 0; index < numParameters; ++index)
    {
        const auto& s = parameterInfo (index);
        if (s.kind != ParameterKind::stepped || s.role != ParameterRole::module)
            continue;

        auto& walk = walks[(std::size_t) index];
        if (walk.retarget.exchange (false))
        {
            const float target = currentValues[(std::size_t) index].load();
            walk.stepsToGo = nearestPosition (target, s.steps, s.roundProductToFloat) - walk.position.load();
            walk.walking = true;
        }

        if (walk.walking.load())
            stepWalk (index);
    }
}

template <class Model>
void EqualiserProcessor<Model>::stepWalk (int index)
{
    const auto& s = parameterInfo (index);
    auto& walk = walks[(std::size_t) index];

    const int stepsToGo = walk.stepsToGo.load();
    if (stepsToGo != 0)
    {
        const int direction = stepsToGo < 0 ? -1 : 1;
        const int position = walk.position.load() + direction;
        walk.position = position;
        const float value = positionValue (position, s.steps);
        appliedValues[(std::size_t) index] = value;
        designs.request (index, value);
        walk.stepsToGo = stepsToGo - direction;
    }

    if (walk.stepsToGo.load() == 0)
    {
        walk.walking = false;
        appliedValues[(std::size_t) index] = currentValues[(std::size_t) index].load();
    }
}

//==============================================================================
template <class Model>
float EqualiserProcessor<Model>::rampRestValue (ParameterRole role) const
{
    if (role == ParameterRole::phase)
        return currentValues[(std::size_t) phaseIndex].load() > 0.0f ? -1.0f : 1.0f;
    return outputGainFactor (currentValues[(std::size_t) outputIndex].load());
}

template <class Model>
void EqualiserProcessor<Model>::prepareToPlay (double sampleRate, int)
{
    const float rate = (float) sampleRate;
    preparedRate = rate;

    for (auto* module : modules.sampleRateOrder())
        module->setSampleRate (rate);

    // Every module gets the stored values at once, bypassing the walks.
    // Stepped switches get the position a walk would reach, so the sound
    // never depends on whether a value arrived by a walk or by a prepare.
    for (auto* module : modules.resetOrder())
        module->reset();
    for (int index = 0; index < numParameters; ++index)
    {
        const auto& s = parameterInfo (index);
        if (s.role != ParameterRole::module)
            continue;
        float value = currentValues[(std::size_t) index].load();
        if (s.kind == ParameterKind::stepped)
        {
            const int position = nearestPosition (value, s.steps, s.roundProductToFloat);
            value = positionValue (position, s.steps);
            auto& walk = walks[(std::size_t) index];
            if (! walk.walking.load())
                walk.position = position;
        }
        s.route (modules, value);
    }
    for (auto* module : modules.resetOrder())
        module->updateCoefficients();

    for (int index = 0; index < numParameters; ++index)
        appliedValues[(std::size_t) index] = currentValues[(std::size_t) index].load();

    const auto length = glideLengthForRate (rate);
    phaseRamp.settle (rampRestValue (ParameterRole::phase), length / 2);
    outputRamp.settle (rampRestValue (ParameterRole::output), length);
}

// A copy of the modules, designed as prepareToPlay designs them (stepped
// switches at the position a walk reaches), on the caller's thread.
template <class Model>
std::optional<BandResponse::Strongest> EqualiserProcessor<Model>::Response::strongestGain (int parameterIndex)
{
    if (! isValidIndex (parameterIndex) || parameterInfo (parameterIndex).role != ParameterRole::module)
        return std::nullopt;
    auto scratch = std::make_unique<Modules>();
    for (auto* module : scratch->sampleRateOrder())
        module->setSampleRate (owner.preparedRate.load());
    for (auto* module : scratch->resetOrder())
        module->reset();
    FxSZBase* band = nullptr;
    for (int index = 0; index < numParameters; ++index)
    {
        const auto& s = parameterInfo (index);
        if (s.role != ParameterRole::module)
            continue;
        float value = owner.currentValues[(std::size_t) index].load();
        if (s.kind == ParameterKind::stepped)
            value = positionValue (nearestPosition (value, s.steps, s.roundProductToFloat), s.steps);
        auto* module = s.route (*scratch, value);
        if (index == parameterIndex)
            band = module;
    }
    for (auto* module : scratch->resetOrder())
        module->updateCoefficients();
    if (band == nullptr)
        return std::nullopt;
    const double top = std::min (highestHz, 0.49 * (double) owner.preparedRate.load());
    Strongest strongest { 0.0, lowestHz };
    for (double hz = lowestHz; hz <= top; hz *= std::exp2 (1.0 / stepsPerOctave))
    {
        const double db = 20.0 * std::log10 (std::max (1.0e-12, band->settledMagnitudeAt (hz)));
        if (std::abs (db) > std::abs (strongest.gainDb))
            strongest = { db, hz };
    }
    return strongest;
}

template <class Model>
bool EqualiserProcessor<Model>::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto supported = [] (const juce::AudioChannelSet& set) {
        return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
    };
    return layouts.inputBuses.size() == 1 && layouts.outputBuses.size() == 1
        && supported (layouts.getMainInputChannelSet()) && supported (layouts.getMainOutputChannelSet());
}

template <class Model>
void EqualiserProcessor<Model>::applyDesign (int index, float value)
{
    parameterInfo (index).route (modules, value)->updateCoefficients();
}

template <class Model>
void EqualiserProcessor<Model>::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Designs requested since the last block, in the order they were asked for.
    designs.applyPending ([this] (int index, float value) { applyDesign (index, value); });

    const int available = buffer.getNumChannels();
    const int n = buffer.getNumSamples();
    if (available < 1 || n < 0)
        return;

    const int numIn = getTotalNumInputChannels();
    const int numOut = getTotalNumOutputChannels();
    const bool stereoIn = numIn >= 2 && available >= 2;
    const bool stereoOut = numOut >= 2 && available >= 2;

    float* left = buffer.getWritePointer (0);
    float* right = stereoIn ? buffer.getWritePointer (1) : nullptr;

    if (! (currentValues[(std::size_t) powerIndex].load() > 0.0f))
    {
        if (numIn == 1 && numOut > 1)
            for (int channel = 1; channel < juce::jmin (numOut, available); ++channel)
                buffer.copyFrom (channel, 0, buffer, 0, 0, n);
        return;
    }

    for (auto* module : modules.chain())
    {
        if (stereoIn)
            module->processStereo (left, right, n);
        else
            module->processMono (left, n);
    }

    phaseRamp.aimAt (rampRestValue (ParameterRole::phase));
    outputRamp.aimAt (rampRestValue (ParameterRole::output));

    for (int i = 0; i < n; ++i)
    {
        outputRamp.advance();
        if (phaseRamp.count < phaseRamp.length)
        {
            phaseRamp.advance();
            phaseRamp.current = juce::jlimit (-1.0f, 1.0f, phaseRamp.current);
        }
        const float factor = phaseRamp.current * outputRamp.current;
        left[i] *= factor;
        if (stereoIn)
            right[i] *= factor;
    }

    if (! stereoIn && stereoOut)
        buffer.copyFrom (1, 0, buffer, 0, 0, n);
}

//==============================================================================
template <class Model>
void EqualiserProcessor<Model>::setCurrentProgram (int index)
{
    if (index < 0 || index >= numPrograms)
        return;

    bank.setCurrentProgram (index);
    // A host changes programs from inside its own call into the plug-in, and
    // may hold a lock there that its callbacks wait for. Off the message
    // thread the VST3 wrapper only keeps each value for the host to collect
    // after its next process call, which calls nothing in the host. On the
    // message thread it would call the host at once, so the values wait for
    // the tick there (see markHostViewStale).
    const bool valuesCallNoHost = ! juce::MessageManager::existsAndIsCurrentThread();
    for (int k = 0; k < numParameters; ++k)
    {
        const float value = bank.currentValue (k);
        setParameter (k, value);
        if (valuesCallNoHost)
            getParameters()[k]->sendValueChangedMessageToListeners (value);
    }

    changeFlags.raise (ChangeFlags::Change::values);
    changeFlags.raise (ChangeFlags::Change::slot);
    changeFlags.raise (ChangeFlags::Change::preset);
    markHostViewStale();
}

// The host's copy of the values and its program names are out of date. They
// are only marked here, whatever the thread: this runs inside a call the host
// is making (a program change, a state restore), and telling the host from
// there deadlocks hosts that guard their calls with a lock of their own. The
// tick tells it once it runs on the host's thread (see tellHost).
template <class Model>
void EqualiserProcessor<Model>::markHostViewStale()
{
    hostRefresh.markValuesStale();
    hostRefresh.markNamesStale();
}

template <class Model>
void EqualiserProcessor<Model>::addListener (juce::AudioProcessorListener* listener)
{
    juce::AudioProcessor::addListener (listener);
    if (listener == nullptr)
        return;
    if (auto connection = host::connectionFor (*listener))
    {
        controllerListener = listener;
        hostRefresh.connect (std::move (connection));
    }
}

template <class Model>
void EqualiserProcessor<Model>::removeListener (juce::AudioProcessorListener* listener)
{
    if (listener != nullptr && listener == controllerListener)
    {
        hostRefresh.disconnect();
        controllerListener = nullptr;
    }
    juce::AudioProcessor::removeListener (listener);
}

// On the message thread, from the message loop: never inside a call the host
// is making into the plug-in. With a VST3 controller, what is marked is told
// when this is the host's thread (the host's run loop, while an editor is
// open); otherwise (LV2, Standalone) the values go to the listeners from
// here, as the wrapper passes them on from this thread.
template <class Model>
void EqualiserProcessor<Model>::tellHost()
{
    if (hostRefresh.isConnected())
    {
        hostRefresh.deliver (hostView);
        return;
    }
    if (hostRefresh.takeStaleValuesWithoutHost())
        for (int k = 0; k < numParameters; ++k)
            getParameters()[k]->sendValueChangedMessageToListeners (EqualiserProcessor::getParameter (k));
}

template <class Model>
const juce::String EqualiserProcessor<Model>::getProgramName (int index)
{
    if (index < 0 || index >= numPrograms)
        return {};
    const auto name = PresetLibrary::nameOf (bank.presetPath (index, bank.selectedSlot (index)));
    // Hosts reject programs without names.
    return name.isNotEmpty() ? name : juce::String ("Init");
}

} // namespace oro
