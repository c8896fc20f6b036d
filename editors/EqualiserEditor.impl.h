// The shared editor's template members; included by EqualiserEditor.h.

namespace oro
{

// Name and component ID get the same text because findControl looks children up by ID. Children
// are added on top of earlier ones, so the order of calls in the constructor is also the stacking
// order.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::adopt (juce::Component& control, const juce::String& name)
{
    control.setName (name);
    control.setComponentID (name);
    // Controls never take the keyboard focus: Return or Space must not
    // toggle a switch behind the host's back.
    control.setWantsKeyboardFocus (false);
    control.setMouseClickGrabsKeyboardFocus (false);
    addAndMakeVisible (control);
}

// The holder owns the control and the returned reference is for finishing its setup in the same
// statement, such as setImage or addListener. Control needs a constructor that takes the name.
// Bounds are in the editor's own 800 x 300 coordinates.
template <class Processor, class Dialogs>
template <class Control>
Control& EqualiserEditor<Processor, Dialogs>::add (std::unique_ptr<Control>& holder, const juce::String& name, juce::Rectangle<int> bounds)
{
    holder = std::make_unique<Control> (name);
    adopt (*holder, name);
    holder->setBounds (bounds);
    return *holder;
}

// Knobs are default-constructed, so their name comes from adopt, and the caller still has to set
// the bounds. The list holds pointers, so a knob keeps its address when the vector grows; the
// bindings in knobs and the drag sets rely on that.
template <class Processor, class Dialogs>
template <class Knob>
Knob& EqualiserEditor<Processor, Dialogs>::addKnob (std::vector<std::unique_ptr<Knob>>& list, const juce::String& name)
{
    list.push_back (std::make_unique<Knob>());
    adopt (*list.back(), name);
    return *list.back();
}

// Takes over a finished panel and uses the name it was constructed with as its component ID.
// Unlike adopt, it leaves the panel invisible until something shows it.
template <class Processor, class Dialogs>
template <class Panel>
void EqualiserEditor<Processor, Dialogs>::addHidden (std::unique_ptr<Panel>& holder, std::unique_ptr<Panel> panel, juce::Rectangle<int> bounds)
{
    holder = std::move (panel);
    holder->setComponentID (holder->getName());
    addChildComponent (*holder);
    holder->setParentModal (false);
    holder->setBounds (bounds);
}

// Builds the children from back to front, with the hidden panels last so that they open above the
// controls. Starting values are set without notification, because opening the editor must not
// write parameters or record automation at the host.
template <class Processor, class Dialogs>
EqualiserEditor<Processor, Dialogs>::EqualiserEditor (Processor& p, const layout::ModelLayout& m)
    : juce::AudioProcessorEditor (p), processor (p), model (m)
{
    lookAndFeel = std::make_unique<juce::LookAndFeel_V3>();
    // The editor refers to this object without owning it through the call, so the destructor
    // detaches it before the member is destroyed.
    setLookAndFeel (lookAndFeel.get());
    setWantsKeyboardFocus (false);

    background = pictures::ofModel ("background");
    setSize (800, 300);
    copyFromA = pictures::ofModel ("button_copy_a");
    copyFromB = pictures::ofModel ("button_copy_b");

    add (fileButton_, "fileButton_", { 48, 0, 77, 32 }).setImage (pictures::ofModel ("button_options"));
    add (presetDecButton_, "presetDecButton_", { 190, 0, 32, 32 }).setImage (pictures::ofModel ("button_previous"));
    add (presetIncButton_, "presetIncButton_", { 488, 0, 32, 32 }).setImage (pictures::ofModel ("button_next"));
    // All three share one listener; buttonClicked tells them apart by comparing pointers.
    for (auto* b : { fileButton_.get(), presetDecButton_.get(), presetIncButton_.get() })
        b->addListener (this);
    // The option menu opens on the press, like the preset menu beside it.
    fileButton_->setTriggeredOnMouseDown (true);

    auto& menu = add (presetMenu_, "presetMenu_", { 228, 6, 255, 18 });
    menu.setRootFolder (processor.getPresetFolder());
    menu.setWildcard ("*" + Processor::presetExtension());
    menu.setCurrentPath (processor.getCurrentPresetPath());
    menu.setColour (juce::Label::textColourId, juce::Colours::black);
    // Registered after the starting path is filled in, since labelTextChanged answers a change by
    // loading the preset, which would overwrite the current values.
    menu.addListener (this);

    // The selected slot shows from the start, so that COPY always knows it.
    auto& ab = add (abButton_, "abButton_", { 605, 9, 43, 21 });
    ab.setImage (pictures::ofModel ("switch_ab"));
    ab.setToggleState (processor.getSelectedSlot() != 0, juce::dontSendNotification);
    ab.addListener (this);
    add (abCopyButton_, "abCopyButton_", { 670, 0, 66, 32 });
    showCopyPicture (ab.getToggleState());
    abCopyButton_->addListener (this);

    // Makes a two-state button that stands for a parameter: on for any value but 0, written back
    // as 1 or 0. The entry in toggles is what makes buttonClicked treat it as a parameter and
    // refreshControls keep it up to date.
    const auto addToggle = [this] (std::unique_ptr<Tolvar2StateButton>& holder, const juce::String& name, juce::Rectangle<int> bounds,
                                   const juce::String& picture, int parameter) {
        auto& button = add (holder, name, bounds);
        button.setImage (pictures::ofModel (picture));
        button.setToggleState (processor.getParameter (parameter) != 0.0f, juce::dontSendNotification);
        button.addListener (this);
        toggles.push_back ({ &button, parameter });
    };
    // The bypass button is tied to parameter 0 here, while the other toggles take their index from
    // the model's layout.
    addToggle (bypassButton_, "bypassButton_", { 749, 0, 51, 32 }, "switch_power", 0);
    addToggle (phaseButton_, model.phase.member, model.phase.bounds, model.phase.picture, model.phase.parameter);

    for (const auto& k : model.knobs)
    {
        auto& knob = addKnob (gainKnobs, k.member);
        knob.setFilmstrip (pictures::ofModel (k.picture), 101);
        knob.setBounds (k.bounds);
        knob.setValue (processor.getParameter (k.parameter), juce::dontSendNotification);
        knob.setDoubleClickReturnValue (true, 0.5);
        knob.addListener (this);
        knobs.push_back ({ &knob, k.parameter });
    }

    for (const auto& s : model.selectors)
    {
        auto& knob = addKnob (selectors, s.member);
        knob.setFilmstrip (pictures::ofModel (juce::String ("selector_") + s.picture), (int) s.hotspots.size(), s.knobArea);
        knob.setBounds (s.bounds);
        // The range must be set before the value, because a slider fits a value to the range it
        // has at that moment. The step makes the knob snap: a step of 0.25, for example, leaves
        // the stops 0, 0.25, 0.5, 0.75 and 1.
        knob.setRange (0.0, 1.0, s.step);
        for (size_t i = 0; i < s.hotspots.size(); ++i)
            knob.setHotspot ((int) i, s.hotspots[i]);
        knob.setValue (processor.getParameter (s.parameter), juce::dontSendNotification);
        knob.setDoubleClickReturnValue (true, s.doubleClickValue);
        knob.addListener (this);
        // Brings the selector's presses to mouseDown below. The component handles a press before
        // its mouse listeners do, so its value has already moved by then. The false leaves out
        // events from its child components.
        knob.addMouseListener (this, false);
        knobs.push_back ({ &knob, s.parameter });
    }

    for (const auto& sw : model.bandSwitches)
    {
        // Adds an empty holder first, which addToggle then fills through the reference. That
        // reference stays valid because addToggle does not grow this vector.
        bandSwitches.emplace_back();
        addToggle (bandSwitches.back(), sw.member, sw.bounds, sw.picture, sw.parameter);
    }

    add (aboutShowButton_, "aboutShowButton_", { 11, 3, 21, 21 }).addListener (this);

    addHidden (aboutContainer_, std::make_unique<TolvarSplashScreen> ("aboutContainer_"), { 186, 31, 430, 240 });
    // The browser and the overwrite question are given the preset menu's pointer, so the menu has
    // to be created before them and destroyed after them.
    addHidden (savePresetBrowser_,
               std::make_unique<PresetBrowser> ("savePresetBrowser_", processor.getPresetFolder(), "*" + Processor::presetExtension(),
                                                &processor, presetMenu_.get()),
               { 0, 0, 800, 300 });
    addHidden (overwritePresetComponent_, std::make_unique<Overwrite> ("overwritePresetComponent_", &processor, presetMenu_.get()),
               { 158, 51, 486, 200 });
    addHidden (alert_, std::make_unique<TolvarAlertComponent> ("alert_"), { 158, 51, 486, 200 });

    // With all the flags raised, the first tick reads the parameters, the slot and the preset path
    // afresh, which catches changes made while the editor was being built. The timer starts last,
    // when everything its callback touches exists.
    processor.presetChanged = true;
    processor.parametersChanged = true;
    processor.abChanged = true;
    presetRefreshPending = true;
    presetRefreshCount = 0;
    startTimer (model.timerMilliseconds);
}

// Takes the editor apart in reverse order of building. The timer goes first because its callback
// uses the controls, and open gestures are ended while the sliders and their bindings still exist.
template <class Processor, class Dialogs>
EqualiserEditor<Processor, Dialogs>::~EqualiserEditor()
{
    stopTimer();
    // Open dialogs give up the modal state; a popup menu attached to a
    // control closes when its control goes, and its guarded callback then
    // does nothing.
    for (auto* panel : { static_cast<TolvarModalPanel*> (alert_.get()), static_cast<TolvarModalPanel*> (overwritePresetComponent_.get()),
                         static_cast<TolvarModalPanel*> (savePresetBrowser_.get()), static_cast<TolvarModalPanel*> (aboutContainer_.get()) })
        panel->exitModalState (0);
    // A drag cut short by closing still ends its gesture at the host.
    for (const auto* slider : gestureOpen)
        if (const int index = parameterOf (slider, knobs); index >= 0)
            processor.getParameters()[index]->endChangeGesture();
    gestureOpen.clear();
    dragging.clear();
    // Detached while the object is still alive; the member that owns it is destroyed after this
    // body has run.
    setLookAndFeel (nullptr);

    alert_.reset();
    overwritePresetComponent_.reset();
    savePresetBrowser_.reset();
    aboutContainer_.reset();
    aboutShowButton_.reset();
    // Popped from the back to keep the reverse order, as the language does not settle the order in
    // which a vector destroys its elements.
    while (! bandSwitches.empty())
        bandSwitches.pop_back();
    while (! selectors.empty())
        selectors.pop_back();
    while (! gainKnobs.empty())
        gainKnobs.pop_back();
    phaseButton_.reset();
    bypassButton_.reset();
    abCopyButton_.reset();
    abButton_.reset();
    presetMenu_.reset();
    presetIncButton_.reset();
    presetDecButton_.reset();
    fileButton_.reset();
}

template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::paint (juce::Graphics& g)
{
    ++paintCount;
    g.drawImage (background, getLocalBounds().toFloat());
}

// Finds the parameter bound to a control by comparing addresses. The answer -1 means unbound;
// buttonClicked relies on it to pass from parameter switches to the command buttons.
template <class Processor, class Dialogs>
template <class Control>
int EqualiserEditor<Processor, Dialogs>::parameterOf (const juce::Component* control, const std::vector<Binding<Control>>& bindings) const
{
    for (const auto& b : bindings)
        if (b.control == control)
            return b.parameter;
    return -1;
}

// Pass inGesture as true when the caller has already begun a gesture for this parameter, since a
// second begin would nest inside the first. An index the processor does not know is ignored.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::writeParameter (int index, float value, bool inGesture)
{
    if (! Processor::isValidIndex (index))
        return;
    auto* parameter = processor.getParameters()[index];
    // A change outside a drag is a gesture of its own, so that hosts in touch
    // or latch mode record it.
    if (! inGesture)
        parameter->beginChangeGesture();
    processor.setParameterNotifyingHost (index, value);
    if (! inGesture)
        parameter->endChangeGesture();
}

// Carries a knob's movement to the processor, either as part of a drag's single gesture or, for a
// wheel step or double-click outside a drag, as a gesture of its own.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::sliderValueChanged (juce::Slider* slider)
{
    const int index = parameterOf (slider, knobs);
    if (index < 0)
        return;
    // A press on a selector's printed label has written its value already
    // (see mouseDown); the selector's later notification of the same value
    // is not a second change.
    const bool inDrag = dragging.count (slider) > 0;
    // The slider holds a double and the parameter a float, so the value is narrowed before
    // comparing: 0.1 as a double does not equal 0.1 as a float and would look like a change.
    if (! inDrag && (float) slider->getValue() == processor.getParameter (index))
        return;
    // The gesture begins with the first change of value, not with the press, so a click that moves
    // nothing sends the host nothing. Three changes in one drag give one begin, three values and
    // one end.
    if (inDrag && gestureOpen.insert (slider).second)
        processor.getParameters()[index]->beginChangeGesture();
    writeParameter (index, (float) slider->getValue(), inDrag);
}

template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::mouseDown (const juce::MouseEvent& e)
{
    // A press on a printed label has already moved the selector, whose own
    // notification comes later. The value is written now, so that a timer
    // tick in between cannot put the old value back.
    if (auto* selector = dynamic_cast<TolvarOroKnob*> (e.eventComponent))
    {
        const int index = parameterOf (selector, knobs);
        // A selector already in a drag is left to sliderValueChanged, which writes inside that
        // drag's gesture. A press that did not alter the value writes nothing.
        if (index >= 0 && dragging.count (selector) == 0 && (float) selector->getValue() != processor.getParameter (index))
            writeParameter (index, (float) selector->getValue(), false);
    }
}

// Marks the knob as held, which stops refreshControls from moving it under the user's hand. No
// gesture is opened yet.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::sliderDragStarted (juce::Slider* slider)
{
    if (parameterOf (slider, knobs) >= 0)
        dragging.insert (slider);
}

// Releases the knob to the timer's refresh again. The erase tells whether a gesture was opened, so
// a drag without any change does not send an end that has no begin.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::sliderDragEnded (juce::Slider* slider)
{
    const int index = parameterOf (slider, knobs);
    dragging.erase (slider);
    if (index >= 0 && gestureOpen.erase (slider) > 0)
        processor.getParameters()[index]->endChangeGesture();
}

// The picture names the slot that COPY reads from, so it has to follow each change of the selected
// slot, whether made here or noticed by the timer.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::showCopyPicture (bool slotB)
{
    abCopyButton_->setImage (slotB ? copyFromB : copyFromA);
}

template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::buttonClicked (juce::Button* button)
{
    if (const int index = parameterOf (button, toggles); index >= 0)
    {
        writeParameter (index, button->getToggleState() ? 1.0f : 0.0f, false);
    }
    else if (button == abButton_.get())
    {
        const int slot = abButton_->getToggleState() ? 1 : 0;
        // Selects the slot and hands its values to the processing and the
        // host, in index order.
        processor.switchToSlot (slot);
        // Each slot has its own preset path, so the menu has to change with the slot.
        presetMenu_->setCurrentPath (processor.getPresetPath (slot));
        showCopyPicture (slot == 1);
    }
    else if (button == abCopyButton_.get())
    {
        // From the slot the processor has selected to the other one.
        const int from = processor.getSelectedSlot();
        // 1 - from gives the other slot: 0 copies to 1, and 1 copies to 0.
        processor.copySlot (from, 1 - from);
    }
    else if (button == presetDecButton_.get() || button == presetIncButton_.get())
    {
        // After a failed step the timer puts the loaded preset's path back in the menu. Stepping
        // from there would meet the same bad preset again. Say A is loaded and next reaches B,
        // which fails: the following press starts at B and goes on to C. If the processor's path
        // has changed since, the remembered position no longer applies.
        if (failedStep.reached.isNotEmpty() && failedStep.shown == processor.getCurrentPresetPath())
            presetMenu_->setCurrentPath (failedStep.reached);
        failedStep = {};
        if (button == presetDecButton_.get())
            presetMenu_->selectPreviousItem();
        else
            presetMenu_->selectNextItem();
        if (! loadCurrentPreset())
            failedStep = { presetMenu_->getCurrentPath(), processor.getCurrentPresetPath() };
    }
    else if (button == fileButton_.get())
    {
        juce::PopupMenu menu;
        // The item numbers are the ones optionChosen switches on; a dismissed menu gives 0, which
        // does nothing there.
        menu.addItem (1, "Save Preset");
        menu.addItem (2, "Save Preset As...");
        menu.addSeparator();
        menu.addItem (3, "User Manual");
        menu.addSeparator();
        menu.addItem (4, "Tolvar Website");
        optionMenuShown = true;
        // The menu answers later, perhaps after the editor has been closed. The safe pointer then
        // yields null and the callback leaves the destroyed editor alone.
        juce::Component::SafePointer<EqualiserEditor> self (this);
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (fileButton_.get()), [self] (int result) {
            if (auto* e = self.getComponent())
            {
                e->optionMenuShown = false;
                e->optionChosen (result);
            }
        });
    }
    else if (button == aboutShowButton_.get())
    {
        aboutContainer_->setVersionText (TolvarSplashScreen::versionText (editor::version));
        aboutContainer_->show();
    }
}

template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::labelTextChanged (juce::Label* label)
{
    if (label == presetMenu_.get())
    {
        // A preset picked in the menu is a new starting point, so the position kept from a failed
        // step is dropped.
        failedStep = {};
        loadCurrentPreset();
    }
}

// Loads what the menu shows and returns whether it was loaded. Status 1, 3 and 4 count as loaded;
// 4 also brings up the newer-version message. For any other status the processor keeps its
// previous path.
template <class Processor, class Dialogs>
bool EqualiserEditor<Processor, Dialogs>::loadCurrentPreset()
{
    const auto path = presetMenu_->getCurrentPath();
    const int status = presetMenu_->loadPreset (&processor, path);
    // Only a preset that was loaded names the program.
    if (status == 1 || status == 3 || status == 4)
        processor.setCurrentPresetPath (path);
    if (status == 4)
    {
        alert_->setMessage (editor::newerVersionMessage (path, Processor::productName()));
        alert_->show (1, 1);
    }
    // Raised after a failure too: the next tick then puts the processor's own path back in the
    // menu in place of the one that did not load.
    processor.presetChanged = true;
    processor.parametersChanged = true;
    processor.updateHostDisplay();
    return status == 1 || status == 3 || status == 4;
}

template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::optionChosen (int result)
{
    switch (result)
    {
        case 1: savePreset(); break;
        case 2: savePresetAs(); break;
        case 3: openUserManual(); break;
        case 4: juce::URL (editor::webSite).launchInDefaultBrowser(); break;
        default: break;
    }
}

// Saves over the current preset after asking, or falls back to Save As when there is no such file
// to overwrite. The question gets its file and message before it is shown.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::savePreset()
{
    // The stored path may come from a host's project: it names a file only
    // when it resolves inside the preset folder.
    const auto file = processor.getPresetLibrary().resolve (processor.getCurrentPresetPath());
    if (! file.has_value() || ! file->existsAsFile())
    {
        savePresetAs();
        return;
    }
    overwritePresetComponent_->setTargetFile (*file);
    overwritePresetComponent_->setMessage (editor::overwriteMessage (*file));
    overwritePresetComponent_->show (2, 1);
}

template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::savePresetAs()
{
    // The folder may not exist yet, and creating one that does is harmless, so the browser has a
    // folder to list.
    processor.getPresetFolder().createDirectory();
    savePresetBrowser_->show();
}

template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::openUserManual()
{
    // A manual that is missing, or a viewer that cannot be started, is not
    // available to the user either way.
    const auto manual = editor::manualFile();
    // The tests run left to right: a missing manual is not handed to the opener, and an empty
    // opener is not called, which would throw.
    if (manual.existsAsFile() && openDocument && openDocument (manual))
        return;
    alert_->setMessage (editor::missingManualMessage (manual));
    alert_->show (1, 4);
}

// Copies the processor's values into the controls without notification; otherwise each refresh
// would come back through the listeners as a new parameter change. A knob being dragged keeps the
// user's position.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::refreshControls()
{
    for (const auto& t : toggles)
        t.control->setToggleState (processor.getParameter (t.parameter) != 0.0f, juce::dontSendNotification);
    for (const auto& k : knobs)
        if (dragging.count (k.control) == 0)
            k.control->setValue (processor.getParameter (k.parameter), juce::dontSendNotification);
}

// Brings changes made outside the controls, by the host or a preset load, to the screen. The
// processor just raises flags, and the components are touched here on the message thread.
template <class Processor, class Dialogs>
void EqualiserEditor<Processor, Dialogs>::timerCallback()
{
    // Each flag is taken before what it guards is read, so a change stored
    // meanwhile raises it again and shows on the next tick.
    const bool valuesChanged = processor.parametersChanged.exchange (false);
    const bool slotChanged = processor.abChanged.exchange (false);
    const bool presetLoaded = processor.presetChanged.exchange (false);

    if (valuesChanged)
        refreshControls();
    if (slotChanged)
    {
        abButton_->setToggleState (processor.getSelectedSlot() != 0, juce::dontSendNotification);
        showCopyPicture (abButton_->getToggleState());
    }
    // A load raises the value flag as well, so it is tested first; otherwise a freshly loaded
    // preset would be marked as modified at once. Values that change without a load do mark it.
    if (presetLoaded)
    {
        presetRefreshPending = true;
        presetRefreshCount = 0;
    }
    else if (valuesChanged)
    {
        presetMenu_->markModified();
    }

    // The path and modified mark are set again on three ticks in a row, with the count at 0, 1 and
    // 2, and then left alone. Another load in between starts the count over.
    if (presetRefreshPending && presetRefreshCount < 3)
    {
        presetMenu_->setCurrentPath (processor.getCurrentPresetPath());
        presetMenu_->updateModifiedMark (&processor);
        ++presetRefreshCount;
    }
}

} // namespace oro
