#pragma once

// The editor both models share: an 800 x 300 faceplate with image knobs and
// switches laid out from the model's layout table, the preset menu with its
// step buttons, A/B select and copy, the option menu (save, save as, user
// manual, web site), the about screen and the dialogs. A polling timer
// follows the processor's values and flags.

#include "ControlAttachments.h"
#include "EditorCommands.h"
#include "EditorZoom.h"
#include "ModelLayouts.h"
#include "PresetWorkflow.h"
#include "ControlReadouts.h"
#include "ValueReadout.h"

#include <dialogs/Pictures.h>
#include <dialogs/TolvarPresetBrowser.h>
#include <processor/AbSlots.h>
#include <processor/ChangeFlags.h>
#include <processor/FactoryPresets.h>
#include <processor/InstalledContent.h>
#include <processor/PresetStore.h>
#include <processor/state/ModelDescription.h>
#include <dialogs/TolvarSplashScreen.h>
#include <widgets/Tolvar2StateButton.h>
#include <widgets/TolvarKnob.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace oro
{

// What the editor works on: the processor's parameters (through the
// framework's parameter objects, in the model's table order) and the parts of
// the processor made for it.
struct EditorConnection
{
    juce::AudioProcessor& processor;
    const ModelDescription& description;
    PresetStore& presets;
    AbSlots& slots;
    ChangeFlags& changes;
    BandResponse& bands;
    const pictures::ModelPictures& pictures;
};

class EqualiserEditor : public juce::AudioProcessorEditor,
                        public juce::Timer
{
public:
    using PresetMenu = TolvarPresetMenu;
    using PresetBrowser = TolvarPresetBrowser;
    using Overwrite = TolvarOverwriteComponent;

    EqualiserEditor (const EditorConnection& connection, const layout::ModelLayout& faceplate);
    ~EqualiserEditor() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void timerCallback() override;
    // Where the pointer rests, for the readouts (the editor listens to its
    // controls' pointer events).
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    // The host's content scale (VST3 and LV2 hosts call this); the editor
    // multiplies in the user's zoom.
    void setScaleFactor (float newScale) override;

    // The option menu: save, save as, restore the factory presets, user
    // manual, web site, then the zoom choices in a sub-menu with the current
    // one ticked.
    juce::PopupMenu optionMenu() const;
    // What an option menu item does.
    void optionChosen (editor::OptionItem item);
    // The option menu's result: an item's id, or 0 when it was dismissed;
    // any other number does nothing.
    void optionMenuResult (int result);
    void savePreset();
    void savePresetAs();
    void openUserManual();
    // Restore Factory Presets: asks, then restores from the installed copy.
    void offerFactoryRestore();
    // Where the installed factory presets are looked for; by default the
    // install that holds this module (tests give a folder of their own).
    void setFactoryPresetsFolder (const juce::File& folder) { factoryPresetsFolder = folder; }
    // The user's zoom in percent: remembered for new editors of this model,
    // applied here at once; the host is asked for the new size.
    void chooseZoom (int percent);
    int getZoomPercent() const { return zoomPercent; }
    // The scale the editor is drawn at (host or desktop scale times zoom).
    float getEffectiveScale() const { return editor::editorScale (hostScale, desktopScale, zoomPercent); }

    // Whether the controls show value readouts (remembered like the zoom).
    bool areReadoutsShown() const { return readoutsOn; }
    void showReadouts (bool on);
    const ValueReadout& getReadout() const { return readouts.readout(); }

    // Inspection, for tests.
    int getPaintCount() const { return paintCount; }
    bool isOptionMenuShown() const { return optionMenuShown; }
    PresetMenu& getPresetMenu() { return *presetMenu_; }
    PresetBrowser& getSaveBrowser() { return *savePresetBrowser_; }
    Overwrite& getOverwriteQuestion() { return *overwritePresetComponent_; }
    TolvarAlertComponent& getAlert() { return *alert_; }
    TolvarSplashScreen& getAboutScreen() { return *aboutContainer_; }
    juce::Component* findControl (const juce::String& name) { return findChildWithID (name); }

    // The plug-in's own menu for a control's parameter.
    static juce::PopupMenu ownParameterMenu();
    static constexpr int resetToDefaultItem = 1;
    static constexpr int enterValueItem = 2;

    // The box "Enter value..." opens over a control, while it is open.
    juce::TextEditor* getValueEntry() { return valueEntry_ != nullptr && valueEntry_->isVisible() ? valueEntry_.get() : nullptr; }

    // What starts the desktop's viewer for the manual; tests replace it.
    void setDocumentOpener (std::function<bool (const juce::File&)> opener) { openDocument = std::move (opener); }

private:
    std::optional<juce::File> factoryPresetsFolder;
    std::function<bool (const juce::File&)> openDocument = editor::openWithDesktop;

    // Building the editor, in the order of its children: the preset bar,
    // the A/B slot controls, the faceplate's controls bound to their
    // parameters, the about button and the hidden dialogs above them all.
    void addPresetControls();
    void addSlotControls();
    void addGainKnobs();
    void addSelectors();
    void addDialogs();
    // The parameter a layout names (resolved once, when the controls are
    // built).
    juce::AudioProcessorParameter& parameterNamed (const char* name) const;
    // What every control gets: its name, no keyboard focus, a visible place.
    void adopt (juce::Component& control, const juce::String& name);
    template <class Control>
    Control& add (std::unique_ptr<Control>& holder, const juce::String& name, juce::Rectangle<int> bounds);
    template <class Knob>
    Knob& addKnob (std::vector<std::unique_ptr<Knob>>& list, const juce::String& name);
    // A dialog, the browser or the about screen: a hidden child above the controls.
    template <class Panel>
    void addHidden (std::unique_ptr<Panel>& holder, std::unique_ptr<Panel> panel, juce::Rectangle<int> bounds);
    void bindSwitch (std::unique_ptr<Tolvar2StateButton>& holder, const layout::Switch& sw);
    ControlAttachment& bindKnob (TolvarKnob& knob, const char* parameterName);
    // What a gain knob's band does now, from the frequency selector of its panel.
    std::optional<readout::BandAt> bandOf (const layout::GainKnob& knob, ControlAttachment& gain) const;
    // A tick of the readouts (see ControlReadouts), and hiding them now.
    void updateReadout (bool valuesChanged);
    void hideReadout();
    // A right-click on a control: the plug-in's own menu for its parameter,
    // with the host's items for it where the host offers them, opened at the
    // pointer.
    void showParameterMenu (ControlAttachment& attachment);
    // "Enter value...": a box over the control that takes the value in the
    // faceplate's words; Return sets it as one change, Escape (or a click
    // elsewhere) leaves everything as it was, a value that cannot be set is
    // told in the alert.
    void openValueEntry (ControlAttachment& attachment);
    void closeValueEntry (bool apply);
    void showOptionMenu();
    void showCopyPicture (bool slotB);
    // Selects a slot, hands its values to the processing and the host, and
    // shows the preset it came from.
    void selectSlot (int slot);
    void showAlert (const std::optional<AlertRequest>& request);
    void applyScale();
    // A host may refuse the size a zoom asks for; then the editor keeps the
    // size it had.
    void checkZoomWasAccepted();
    std::optional<FactoryPresets> installedFactoryPresets() const;

    const EditorConnection connection;
    // The faceplate (the model's layout); the model's description is
    // connection.description.
    const layout::ModelLayout& faceplate;
    std::unique_ptr<juce::LookAndFeel_V3> lookAndFeel;
    ScaledImage background;

    // Children in creation (and stacking) order.
    std::unique_ptr<Tolvar2StateKickButton> fileButton_, presetDecButton_, presetIncButton_;
    std::unique_ptr<PresetMenu> presetMenu_;
    std::unique_ptr<Tolvar2StateButton> abButton_;
    std::unique_ptr<Tolvar2StateKickButton> abCopyButton_;
    std::unique_ptr<Tolvar2StateButton> bypassButton_, phaseButton_;
    std::vector<std::unique_ptr<TolvarKnob>> gainKnobs;
    std::vector<std::unique_ptr<TolvarOroKnob>> selectors;
    std::vector<std::unique_ptr<Tolvar2StateButton>> bandSwitches;
    std::unique_ptr<Tolvar2StateKickButton> aboutShowButton_;
    std::unique_ptr<TolvarSplashScreen> aboutContainer_;
    std::unique_ptr<PresetBrowser> savePresetBrowser_;
    std::unique_ptr<Overwrite> overwritePresetComponent_;
    std::unique_ptr<TolvarAlertComponent> alert_;
    // After the preset menu it works on.
    std::unique_ptr<PresetWorkflow> presets;

    // One a control, after the controls they bind (so they go first).
    std::vector<std::unique_ptr<ControlAttachment>> attachments;
    // What each control's readout says, and when it shows.
    ControlReadouts readouts { faceplate.accent, faceplate.timerMilliseconds };
    bool readoutsOn = true;
    std::unique_ptr<juce::TextEditor> valueEntry_;
    ControlAttachment* valueEntryAttachment = nullptr;
    ScaledImage copyFromA, copyFromB;
    int paintCount = 0;
    bool optionMenuShown = false;

    editor::ZoomSetting zoomSetting;
    int zoomPercent = editor::defaultZoom;
    float hostScale = 1.0f;
    float desktopScale = 1.0f;
    struct ZoomRequest
    {
        int previousPercent;
        juce::Rectangle<int> parentBefore;
        juce::Rectangle<int> editorBefore;
        int ticksLeft;
    };
    std::optional<ZoomRequest> zoomRequest;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqualiserEditor)
};

} // namespace oro
