/*
 * Builds the editor from a model's layout table and keeps it in step with the processor through
 * one timer. Each switch, knob and selector gets an attachment to its parameter, a context menu
 * and a readout source, tied together by references to heap objects and layout entries that must
 * stay where they are. The timer polls the preset workflow, refreshes the attachments and the slot
 * switch when it reports changes, then updates the readout. Menus and dialogs answer later through
 * callbacks, so the state they need is stored in members or captured.
 */
#include "EqualiserEditor.h"

namespace oro
{

void EqualiserEditor::adopt (juce::Component& control, const juce::String& name)
{
    control.setName (name);
    control.setComponentID (name);
    // Controls never take the keyboard focus: Return or Space must not
    // toggle a switch behind the host's back.
    control.setWantsKeyboardFocus (false);
    control.setMouseClickGrabsKeyboardFocus (false);
    addAndMakeVisible (control);
}

template <class Control>
Control& EqualiserEditor::add (std::unique_ptr<Control>& holder, const juce::String& name, juce::Rectangle<int> bounds)
{
    holder = std::make_unique<Control> (name);
    adopt (*holder, name);
    holder->setBounds (bounds);
    return *holder;
}

template <class Knob>
Knob& EqualiserEditor::addKnob (std::vector<std::unique_ptr<Knob>>& list, const juce::String& name)
{
    // The list may reallocate as it grows, but the knobs stay where they are on the heap, so the
    // references that callbacks capture remain valid.
    list.push_back (std::make_unique<Knob>());
    adopt (*list.back(), name);
    return *list.back();
}

template <class Panel>
void EqualiserEditor::addHidden (std::unique_ptr<Panel>& holder, std::unique_ptr<Panel> panel, juce::Rectangle<int> bounds)
{
    holder = std::move (panel);
    holder->setComponentID (holder->getName());
    // Unlike addAndMakeVisible, this leaves the panel hidden until something shows it.
    addChildComponent (*holder);
    holder->setParentModal (false);
    holder->setBounds (bounds);
}

juce::AudioProcessorParameter& EqualiserEditor::parameterNamed (const char* name) const
{
    const int index = connection.description.parameterNamed (name);
    // A layout names the parameters of its own model's table; a name that is
    // not there is a fault of the table (see the layout tests).
    jassert (index >= 0);
    // Where assertions are compiled out, an unknown name ends up at parameter 0 rather than at a
    // negative index.
    return *connection.processor.getParameters()[juce::jmax (0, index)];
}

// The holder is used only during this call. The callbacks capture the button and the attachment
// themselves, so a holder inside a vector may move later; sw must refer to the layout entry, not
// to a local copy, because the readout keeps using it.
void EqualiserEditor::bindSwitch (std::unique_ptr<Tolvar2StateButton>& holder, const layout::Switch& sw)
{
    auto& button = add (holder, sw.member, sw.bounds);
    button.setImage (connection.pictures.ofModel (sw.picture));
    auto& attachment = *attachments.emplace_back (std::make_unique<SwitchAttachment> (button, parameterNamed (sw.parameter)));
    button.onContextClick = [this, &attachment] { showParameterMenu (attachment); };
    readouts.add ({ &button, &attachment, [&sw, &button] { return readout::switchText (sw, button.getToggleState()); },
                                [&sw] (const juce::String& text) { return readout::typedSwitch (sw, text); } });
}

ControlAttachment& EqualiserEditor::bindKnob (TolvarKnob& knob, const char* parameterName)
{
    auto& attachment = *attachments.emplace_back (std::make_unique<KnobAttachment> (knob, parameterNamed (parameterName)));
    knob.onContextClick = [this, &attachment] { showParameterMenu (attachment); };
    return attachment;
}

// Finds what a gain knob's band is doing by way of the first selector that lies in the same
// faceplate section. Without a section, a selector in it or that selector's parameter there is no
// answer, and the readout gets an empty optional.
std::optional<readout::BandAt> EqualiserEditor::bandOf (const layout::GainKnob& knob, ControlAttachment& gain) const
{
    const auto* section = readout::sectionOf (faceplate, knob.bounds);
    if (section == nullptr)
        return std::nullopt;
    for (const auto& s : faceplate.selectors)
    {
        if (readout::sectionOf (faceplate, s.bounds) != section)
            continue;
        const int index = connection.description.parameterNamed (s.parameter);
        if (index < 0)
            return std::nullopt;
        readout::BandAt band;
        // Read from the parameter, not from the selector knob, so the answer does not wait for the
        // knob to be refreshed.
        const auto value = connection.processor.getParameters()[index]->getValue();
        const auto label = readout::selectorText (s, nullptr, value);
        // The band counts as off by its label, so a selector's off position must be worded exactly
        // "Off".
        band.off = label == "Off";
        // The strongest gain is asked for only while the band is on; otherwise the field keeps its
        // initial value.
        if (! band.off)
            band.strongest = connection.bands.strongestGain (gain.getParameter().getParameterIndex());
        return band;
    }
    return std::nullopt;
}

juce::PopupMenu EqualiserEditor::ownParameterMenu()
{
    juce::PopupMenu menu;
    menu.addItem (resetToDefaultItem, "Reset to default");
    menu.addItem (enterValueItem, "Enter value...");
    return menu;
}

void EqualiserEditor::showParameterMenu (ControlAttachment& attachment)
{
    auto menu = ownParameterMenu();
    // A VST3 host with a menu of its own for the parameter (automation,
    // MIDI learn) lends its items; they run through the host when chosen.
    if (auto* host = getHostContext())
        if (const auto hostMenu = host->getContextMenuForParameter (&attachment.getParameter()))
        {
            const auto items = hostMenu->getEquivalentPopupMenu();
            if (items.getNumItems() > 0)
            {
                // Added only when the host has items to lend, so the menu never ends in a bare
                // separator.
                menu.addSeparator();
                for (juce::PopupMenu::MenuItemIterator it (items); it.next();)
                    menu.addItem (it.getItem());
            }
        }

    // At the pointer, as menus open: a target of one pixel is aligned to,
    // where a point would let the menu open to the pointer's left.
    const auto pointer = juce::Desktop::getMousePosition();
    // The menu answers later, when the editor may already be closed. The callback therefore tests
    // this pointer before it touches the attachment, whose reference would dangle by then.
    juce::Component::SafePointer<EqualiserEditor> self (this);
    // The attachments live as long as the editor.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ pointer.x, pointer.y, 1, 1 }), [self, &attachment] (int result) {
        if (self == nullptr)
            return;
        if (result == resetToDefaultItem)
            attachment.resetToDefault();
        else if (result == enterValueItem)
            self->openValueEntry (attachment);
    });
}

// Opens a text field over the control, filled with its present value. The field only collects
// text: closeValueEntry looks the source up again and does the parsing.
void EqualiserEditor::openValueEntry (ControlAttachment& attachment)
{
    const auto* source = readouts.sourceOf (attachment);
    if (source == nullptr || ! source->typed)
        return;
    // Made on first use and kept: closing only hides it, so the colours and callbacks are set
    // once.
    if (valueEntry_ == nullptr)
    {
        valueEntry_ = std::make_unique<juce::TextEditor> ("valueEntry_");
        valueEntry_->setInputRestrictions (readout::maximumTypedLength);
        valueEntry_->setJustification (juce::Justification::centred);
        valueEntry_->setFont (ValueReadout::font());
        valueEntry_->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xf0111315));
        valueEntry_->setColour (juce::TextEditor::textColourId, juce::Colour (0xffe8e4da));
        valueEntry_->setColour (juce::TextEditor::outlineColourId, faceplate.accent);
        valueEntry_->setColour (juce::TextEditor::focusedOutlineColourId, faceplate.accent);
        valueEntry_->setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffe8e4da));
        valueEntry_->onReturnKey = [this] { closeValueEntry (true); };
        valueEntry_->onEscapeKey = [this] { closeValueEntry (false); };
        // Clicking elsewhere discards the text, as Escape does; only Return applies it.
        valueEntry_->onFocusLost = [this] { closeValueEntry (false); };
        addChildComponent (*valueEntry_);
    }
    // The readout is painted over the children, so it would otherwise cover the field.
    hideReadout();
    valueEntryAttachment = &attachment;
    const auto control = source->control->getBounds();
    const int width = 110, height = 22;
    // Centred on the control, then pushed inside the editor. A control centred at x = 20 would put
    // the left edge at 20 - 55 = -35, so the field starts at 0 instead.
    valueEntry_->setBounds (juce::Rectangle<int> (width, height).withCentre (control.getCentre()).constrainedWithin (getLocalBounds()));
    // The value as the readout words it, without what the band makes of it.
    auto shown = source->text();
    // Each pass cuts at the first mark and leaves a text without it unchanged: "A → B" becomes
    // "A".
    for (const char* besides : { " \xe2\x86\x92 ", " \xe2\x80\x94 " }) // the arrow, the dash
        shown = shown.upToFirstOccurrenceOf (juce::String::fromUTF8 (besides), false, false);
    valueEntry_->setText (shown, false);
    valueEntry_->setVisible (true);
    valueEntry_->toFront (true);
    valueEntry_->selectAll();
}

void EqualiserEditor::closeValueEntry (bool apply)
{
    // Hiding the focused field can report a lost focus and so call this method again from within.
    // The second call finds the field hidden and stops here.
    if (valueEntry_ == nullptr || ! valueEntry_->isVisible())
        return;
    // Taken out of the member before the field is hidden, so that a nested call has no attachment
    // left to act on.
    auto* attachment = std::exchange (valueEntryAttachment, nullptr);
    const auto text = valueEntry_->getText();
    valueEntry_->setVisible (false);
    const auto* source = attachment != nullptr ? readouts.sourceOf (*attachment) : nullptr;
    if (! apply || source == nullptr)
        return;
    const auto typed = source->typed (text);
    // The parser gives either a value or a problem text. A refused text leaves the parameter as it
    // was and closes the entry; the alert says why.
    if (typed.value)
        attachment->setTypedValue (*typed.value);
    else
        showAlert (AlertRequest { AlertButtons::ok, DialogIcon::failure, typed.problem });
}

EqualiserEditor::EqualiserEditor (const EditorConnection& c, const layout::ModelLayout& m)
    : juce::AudioProcessorEditor (c.processor), connection (c), faceplate (m), zoomSetting (m.name)
{
    lookAndFeel = std::make_unique<juce::LookAndFeel_V3>();
    setLookAndFeel (lookAndFeel.get());
    setWantsKeyboardFocus (false);

    background = connection.pictures.ofModel ("background");
    setSize (800, 300);
    copyFromA = connection.pictures.ofModel ("button_copy_a");
    copyFromB = connection.pictures.ofModel ("button_copy_b");

    // This comes before the other controls because it makes the preset menu and the workflow,
    // which the dialogs and the calls below rely on.
    addPresetControls();
    addSlotControls();
    bindSwitch (bypassButton_, faceplate.topBar.power);
    bindSwitch (phaseButton_, faceplate.phase);
    addGainKnobs();
    addSelectors();
    for (const auto& sw : faceplate.bandSwitches)
    {
        // An empty holder first, which bindSwitch then fills in place.
        bandSwitches.emplace_back();
        bindSwitch (bandSwitches.back(), sw);
    }
    // Added last, so the panels lie in front of the controls they cover when shown.
    addDialogs();

    readoutsOn = zoomSetting.readReadouts();
    // With true the editor also hears the mouse events of its nested children, which is how
    // mouseEnter and its companions learn the control under the pointer.
    addMouseListener (this, true);
    presets->showEverythingOnNextPoll();

    // A program's own windows get the desktop scale from the framework; an
    // editor inside a host's window applies it itself.
    if (connection.processor.wrapperType != juce::AudioProcessor::wrapperType_Standalone)
        desktopScale = editor::desktopScaleFromXSettings();
    zoomPercent = zoomSetting.read();
    applyScale();

    // Started last: the callback uses the workflow, the slot switch and the attachments without
    // testing them for null.
    startTimer (faceplate.timerMilliseconds);
}

void EqualiserEditor::addPresetControls()
{
    const auto& bar = faceplate.topBar;
    add (fileButton_, "fileButton_", bar.options).setImage (connection.pictures.ofModel ("button_options"));
    add (presetDecButton_, "presetDecButton_", bar.previous).setImage (connection.pictures.ofModel ("button_previous"));
    add (presetIncButton_, "presetIncButton_", bar.next).setImage (connection.pictures.ofModel ("button_next"));
    // The option menu opens on the press, like the preset menu beside it.
    fileButton_->setTriggeredOnMouseDown (true);
    fileButton_->onClick = [this] { showOptionMenu(); };
    presetDecButton_->onClick = [this] { showAlert (presets->step (PresetWorkflow::Step::previous)); };
    presetIncButton_->onClick = [this] { showAlert (presets->step (PresetWorkflow::Step::next)); };

    auto& store = connection.presets;
    presetMenu_ = std::make_unique<PresetMenu> ("presetMenu_", store);
    auto& menu = *presetMenu_;
    adopt (menu, "presetMenu_");
    menu.setBounds (bar.presetMenu);
    menu.setRootFolder (store.folder());
    menu.setWildcard ("*" + store.extension());
    menu.setCurrentPath (store.currentPath());
    menu.setColour (juce::Label::textColourId, juce::Colours::black);
    // Connected after the starting path is set, so that showing it is not taken for a user's pick.
    // The workflow is made just below; the callback looks it up only when it runs.
    menu.onTextChange = [this] { showAlert (presets->picked()); };
    presets = std::make_unique<PresetWorkflow> (store, menu, connection.changes);

}

void EqualiserEditor::addSlotControls()
{
    const auto& bar = faceplate.topBar;
    // The selected slot shows from the start, so that COPY always knows it.
    auto& ab = add (abButton_, "abButton_", bar.slotSwitch);
    ab.setImage (connection.pictures.ofModel ("switch_ab"));
    // Without notification, since this only shows the slot already selected and must not select it
    // again.
    ab.setToggleState (connection.slots.selected() != 0, juce::dontSendNotification);
    ab.onClick = [this] { selectSlot (abButton_->getToggleState() ? 1 : 0); };
    add (abCopyButton_, "abCopyButton_", bar.slotCopy);
    showCopyPicture (ab.getToggleState());
    abCopyButton_->onClick = [this] {
        // From the slot the processor has selected to the other one.
        const int from = connection.slots.selected();
        // 1 - from names the other of the two slots: 0 copies to 1, and 1 copies to 0.
        connection.slots.copy (from, 1 - from);
    };
}

void EqualiserEditor::addGainKnobs()
{
    for (const auto& k : faceplate.knobs)
    {
        auto& knob = addKnob (gainKnobs, k.member);
        knob.setFilmstrip (connection.pictures.ofModel (k.picture), 101);
        knob.setBounds (k.bounds);
        knob.setDoubleClickReturnValue (true, 0.5);
        auto& attachment = bindKnob (knob, k.parameter);
        // The text is worked out at each call, so a change of the band's selector shows in the
        // gain's readout too. k must stay a reference into the layout: the callbacks outlive this
        // loop.
        readouts.add ({ &knob, &attachment, [this, &k, &knob, &attachment] {
                                       return readout::gainText (k, knob.getValue(), bandOf (k, attachment));
                                   },
                                    [&k] (const juce::String& text) { return readout::typedGain (k, text); } });
    }
}

void EqualiserEditor::addSelectors()
{
    for (const auto& s : faceplate.selectors)
    {
        auto& knob = addKnob (selectors, s.member);
        // One picture per hotspot: a selector with five positions needs a strip of five frames.
        knob.setFilmstrip (connection.pictures.ofModel (juce::String ("selector_") + s.picture), (int) s.hotspots.size(), s.knobArea);
        knob.setBounds (s.bounds);
        // The knob works in the parameter's 0 to 1 range and stops only at multiples of the step;
        // a step of 0.25 would give five positions.
        knob.setRange (0.0, 1.0, s.step);
        for (size_t i = 0; i < s.hotspots.size(); ++i)
            knob.setHotspot ((int) i, s.hotspots[i]);
        knob.setDoubleClickReturnValue (true, s.doubleClickValue);
        auto& attachment = bindKnob (knob, s.parameter);
        readouts.add ({ &knob, &attachment, [this, &s, &knob] {
                                       return readout::selectorText (s, readout::sectionOf (faceplate, s.bounds), knob.getValue());
                                   },
                                    [this, &s] (const juce::String& text) { return readout::typedStep (s, readout::sectionOf (faceplate, s.bounds), text); } });
    }
}

void EqualiserEditor::addDialogs()
{
    // The callback may name a panel that is made only further down, because it reads the member at
    // the click and not here.
    add (aboutShowButton_, "aboutShowButton_", faceplate.topBar.about).onClick = [this] {
        aboutContainer_->setVersionText (TolvarSplashScreen::versionText (editor::version));
        aboutContainer_->show();
    };
    const auto& places = faceplate.dialogs;
    addHidden (aboutContainer_, std::make_unique<TolvarSplashScreen> ("aboutContainer_", connection.pictures.ofModel ("about")), places.about);
    // This panel and the overwrite question are built on the preset menu, so the menu must already
    // exist here.
    addHidden (savePresetBrowser_, std::make_unique<PresetBrowser> ("savePresetBrowser_", *presetMenu_), places.presetBrowser);
    addHidden (overwritePresetComponent_, std::make_unique<Overwrite> ("overwritePresetComponent_", *presetMenu_), places.overwriteQuestion);
    addHidden (alert_, std::make_unique<TolvarAlertComponent> ("alert_"), places.alert);
}

EqualiserEditor::~EqualiserEditor()
{
    // First of all, so that no tick reaches the editor while it is being taken apart.
    stopTimer();
    removeMouseListener (this);
    // The value entry loses the focus as it goes: nothing of the editor is
    // called then.
    if (valueEntry_ != nullptr)
    {
        valueEntry_->onFocusLost = nullptr;
        valueEntry_->onReturnKey = nullptr;
        valueEntry_->onEscapeKey = nullptr;
    }
    // Open dialogs give up the modal state; a popup menu attached to a
    // control closes when its control goes, and its guarded callback then
    // does nothing.
    for (auto* panel : { static_cast<TolvarModalPanel*> (alert_.get()), static_cast<TolvarModalPanel*> (overwritePresetComponent_.get()),
                         static_cast<TolvarModalPanel*> (savePresetBrowser_.get()), static_cast<TolvarModalPanel*> (aboutContainer_.get()) })
        panel->exitModalState (0);
    // A drag cut short by closing still ends its gesture at the host: the
    // attachments go first (see the members) and close theirs.
    // The look-and-feel member outlives every child (it is declared before
    // them); the editor itself lets go of it here. The children then go in
    // the reverse of their declaration order, the workflow before the menu
    // it works on.
    setLookAndFeel (nullptr);
}

void EqualiserEditor::paint (juce::Graphics& g)
{
    ++paintCount;
    background.drawInto (g, getLocalBounds().toFloat());
}

// The picture names the slot copied from: A while slot A is selected, B while B is.
void EqualiserEditor::showCopyPicture (bool slotB)
{
    abCopyButton_->setImage (slotB ? copyFromB : copyFromA);
}

void EqualiserEditor::selectSlot (int slot)
{
    connection.slots.select (slot);
    // Each slot remembers its own preset, so the menu's path has to follow the switch.
    presetMenu_->setCurrentPath (connection.slots.presetPath (slot));
    showCopyPicture (slot == 1);
}

void EqualiserEditor::showOptionMenu()
{
    // Set before the menu opens and cleared in its callback, which also runs when the menu is
    // dismissed; until then updateReadout keeps the readout away.
    optionMenuShown = true;
    juce::Component::SafePointer<EqualiserEditor> self (this);
    optionMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (fileButton_.get()), [self] (int result) {
        if (auto* e = self.getComponent())
        {
            // Cleared before the result is handled, because that may open a dialog or change the
            // zoom.
            e->optionMenuShown = false;
            e->optionMenuResult (result);
        }
    });
}

void EqualiserEditor::showAlert (const std::optional<AlertRequest>& request)
{
    if (! request)
        return;
    // An action left over from an earlier question must not run when a later alert is confirmed. A
    // caller that wants one therefore sets onConfirmed after this call.
    alert_->onConfirmed = nullptr;
    alert_->setMessage (request->message);
    alert_->show (request->buttons, request->icon);
}

juce::PopupMenu EqualiserEditor::optionMenu() const
{
    using editor::OptionItem;
    // Built afresh for each opening, so the ticks at the zoom and the readouts match the present
    // state.
    juce::PopupMenu menu;
    menu.addItem ((int) OptionItem::savePreset, "Save Preset");
    menu.addItem ((int) OptionItem::savePresetAs, "Save Preset As...");
    menu.addItem ((int) OptionItem::restoreFactoryPresets, "Restore Factory Presets...");
    menu.addSeparator();
    menu.addItem ((int) OptionItem::userManual, "User Manual");
    menu.addSeparator();
    menu.addItem ((int) OptionItem::website, "Tolvar Website");
    menu.addSeparator();
    juce::PopupMenu zoom;
    for (const int percent : editor::zoomPercents)
        zoom.addItem (editor::zoomItemId (percent), editor::zoomItemText (percent), true, percent == zoomPercent);
    menu.addSubMenu (editor::zoomMenuTitle, zoom);
    menu.addSeparator();
    menu.addItem ((int) OptionItem::valueReadouts, "Show Value Readouts", true, readoutsOn);
    return menu;
}

void EqualiserEditor::optionMenuResult (int result)
{
    using editor::OptionItem;
    // This test relies on savePreset being the lowest id and restoreFactoryPresets the highest; an
    // item added outside them needs new bounds here. A dismissed menu gives 0, which is neither an
    // option nor a zoom.
    if (result >= (int) OptionItem::savePreset && result <= (int) OptionItem::restoreFactoryPresets)
        optionChosen (static_cast<OptionItem> (result));
    else if (const auto percent = editor::zoomForItem (result))
        chooseZoom (*percent);
}

void EqualiserEditor::setScaleFactor (float newScale)
{
    // Kept rather than applied directly, so that a later change of zoom can be combined with the
    // host's scale again.
    hostScale = newScale;
    applyScale();
}

void EqualiserEditor::applyScale()
{
    // The framework's editor scaling: a transform on the editor, whose
    // wrapper then asks the host for the new size.
    juce::AudioProcessorEditor::setScaleFactor (getEffectiveScale());
}

// Applies a zoom at once and notes what is needed to take it back. Whether the host went along is
// checked by the timer, through checkZoomWasAccepted.
void EqualiserEditor::chooseZoom (int percent)
{
    if (editor::zoomItemId (percent) == 0)
        return;
    // Saved before the host has answered: a refusal later puts back the zoom in use here, not the
    // one in the file.
    zoomSetting.write (percent);
    if (percent == zoomPercent)
        return;
    // The parent's and the editor's bounds are noted before applyScale changes them, since the
    // later check compares against them. The wait is counted in ticks: a 40 ms timer gives 1000 /
    // 40 = 25.
    const auto* parent = getParentComponent();
    // Hosts may answer a resize request a little later; give them a second.
    zoomRequest = ZoomRequest { zoomPercent, parent != nullptr ? parent->getLocalBounds() : juce::Rectangle<int>(), getBoundsInParent(),
                                juce::jmax (1, 1000 / juce::jmax (1, faceplate.timerMilliseconds)) };
    zoomPercent = percent;
    applyScale();
}

void EqualiserEditor::checkZoomWasAccepted()
{
    // Copied and cleared first, so each request is judged once and applyScale below finds none
    // pending.
    const auto request = *zoomRequest;
    zoomRequest.reset();
    const auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // Refused: the window around the editor was fitted to it, kept its size
    // and no longer fits it.
    const auto parentNow = parent->getLocalBounds();
    // Only a parent of exactly the editor's size says anything about a refusal; one that was
    // larger all along may rightly keep its size.
    const bool wasFitted = request.parentBefore.getWidth() == request.editorBefore.getWidth()
                           && request.parentBefore.getHeight() == request.editorBefore.getHeight();
    // For example, an 800 x 300 parent around an 800 x 300 editor at 100 %: after choosing 150 %
    // the editor is 1200 wide. If the parent is still 800 wide, the zoom goes back to 100 %.
    if (wasFitted && parentNow == request.parentBefore && parentNow.getWidth() != getBoundsInParent().getWidth())
    {
        zoomPercent = request.previousPercent;
        applyScale();
    }
}

void EqualiserEditor::optionChosen (editor::OptionItem item)
{
    switch (item)
    {
        case editor::OptionItem::savePreset: savePreset(); break;
        case editor::OptionItem::savePresetAs: savePresetAs(); break;
        case editor::OptionItem::userManual: openUserManual(); break;
        case editor::OptionItem::website: juce::URL (editor::webSite).launchInDefaultBrowser(); break;
        case editor::OptionItem::valueReadouts: showReadouts (! readoutsOn); break;
        case editor::OptionItem::restoreFactoryPresets: offerFactoryRestore(); break;
    }
}

void EqualiserEditor::savePreset()
{
    // With no file to save to directly, the command turns into Save As; otherwise the overwrite
    // question comes first.
    const auto file = presets->quickSaveTarget();
    if (! file.has_value())
    {
        savePresetAs();
        return;
    }
    overwritePresetComponent_->ask (*file);
}

void EqualiserEditor::savePresetAs()
{
    // The workflow is prepared before the browser appears, so that it opens in the state meant for
    // saving.
    presets->prepareSaveAs();
    savePresetBrowser_->show();
}

void EqualiserEditor::openUserManual()
{
    const auto installed = InstalledContent::ofThisModule();
    showAlert (presets->openUserManual (openDocument, installed ? installed->manual() : std::nullopt));
}

std::optional<FactoryPresets> EqualiserEditor::installedFactoryPresets() const
{
    // A folder set on the editor takes precedence over the content installed with the module.
    // Without either there is nothing to restore from, and the workflow is handed an empty
    // optional.
    if (factoryPresetsFolder)
        return FactoryPresets (*factoryPresetsFolder, connection.presets.folder());
    const auto installed = InstalledContent::ofThisModule();
    if (! installed)
        return std::nullopt;
    return FactoryPresets (installed->factoryPresets (connection.presets.productName()), connection.presets.folder());
}

void EqualiserEditor::offerFactoryRestore()
{
    const auto factory = installedFactoryPresets();
    auto offer = presets->offerFactoryRestore (factory);
    // Must come before the action is set below, because showAlert clears onConfirmed.
    showAlert (offer.alert);
    if (factory && ! offer.presets.empty())
    {
        // The confirmation comes after this method has returned, so the callback holds its own
        // copies of the presets and paths instead of references to locals.
        alert_->onConfirmed = [this, restored = *factory, paths = offer.presets] {
            showAlert (presets->restoreFactoryPresets (restored, paths));
        };
    }
}

void EqualiserEditor::showReadouts (bool on)
{
    readoutsOn = on;
    zoomSetting.writeReadouts (on);
    if (! on)
        hideReadout();
}

void EqualiserEditor::hideReadout()
{
    // An empty area means that nothing was showing, so there is nothing to repaint.
    if (const auto dirty = readouts.hide(); ! dirty.isEmpty())
        repaint (dirty);
}

void EqualiserEditor::paintOverChildren (juce::Graphics& g)
{
    // Drawn after the children, so the box lies over the controls.
    readouts.paint (g);
}

void EqualiserEditor::updateReadout (bool valuesChanged)
{
    const bool shown = readoutsOn && ! isCurrentlyBlockedByAnotherModalComponent() && ! optionMenuShown;
    // Called on every timer tick, even while readouts may not show, with that passed in as a flag.
    // Only the area it returns is repainted, not the whole faceplate.
    if (const auto dirty = readouts.tick (valuesChanged, shown, getLocalBounds()); ! dirty.isEmpty())
        repaint (dirty);
}

void EqualiserEditor::mouseEnter (const juce::MouseEvent& e)
{
    // The listener is the editor, but eventComponent is the child that the event happened on.
    readouts.pointerOver (e.eventComponent);
}

void EqualiserEditor::mouseMove (const juce::MouseEvent& e)
{
    readouts.pointerOver (e.eventComponent);
}

void EqualiserEditor::mouseExit (const juce::MouseEvent& e)
{
    readouts.pointerLeft (e.eventComponent);
}

void EqualiserEditor::timerCallback()
{
    // The count goes down only while a zoom request is pending, and the check runs on the tick
    // that brings it to 0.
    if (zoomRequest.has_value() && --zoomRequest->ticksLeft <= 0)
        checkZoomWasAccepted();
    const auto changes = presets->poll();
    if (changes.values)
        for (auto& attachment : attachments)
            attachment->refresh();
    if (changes.slot)
    {
        // Without notification: the processor has already changed the slot, and a click callback
        // would select it a second time.
        abButton_->setToggleState (connection.slots.selected() != 0, juce::dontSendNotification);
        showCopyPicture (abButton_->getToggleState());
    }
    // After the refresh, so that the readout's text is taken from controls that already show the
    // new values.
    updateReadout (changes.values);
}

} // namespace oro
