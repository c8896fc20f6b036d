/*
 * Takes a typed name through cleaning, checking and creation, then refreshes the browser that
 * shows the parent folder. A refusal or failure opens the nested alert and leaves the dialog up
 * for another name; success hides it. Browser panel, dialog and alert form a chain in which each
 * passes the modal state to the next and gets it back on closing. A 200 ms timer keeps OK in step
 * with the text while the dialog shows.
 */
#include "TolvarNewFolderComponent.h"

#include "Pictures.h"
#include "PresetNames.h"

#include <processor/SettingsFolder.h>

namespace oro
{

TolvarNewFolderComponent::TolvarNewFolderComponent (const juce::String& name, juce::FileBrowserComponent* b, const juce::String& prompt)
    : TolvarModalPanel (name), browser (b)
{
    background = pictures::scaled ("dialog_background");
    setSize (486, 200);

    promptLabel = std::make_unique<juce::Label> ("titleText_", prompt);
    promptLabel->setJustificationType (juce::Justification::centred);
    promptLabel->setColour (juce::Label::textColourId, juce::Colour (0xfa000000));
    addAndMakeVisible (*promptLabel);
    promptLabel->setBoundsRelative (0.0f, 0.2f, 1.0f, 0.3f);

    nameEditor = std::make_unique<juce::TextEditor> ("textEditor_");
    nameEditor->setMultiLine (false);
    addAndMakeVisible (*nameEditor);
    nameEditor->setBounds (20, 88, 446, 24);
    nameEditor->addListener (this);

    okButton = std::make_unique<Tolvar2StateKickButton> ("OK");
    okButton->setImage (pictures::dialogButton (ButtonPicture::ok));
    okButton->setBounds (129, 154, 108, 30);
    cancelButton = std::make_unique<Tolvar2StateKickButton> ("CANCEL");
    cancelButton->setImage (pictures::dialogButton (ButtonPicture::cancel));
    cancelButton->setBounds (248, 154, 108, 30);
    for (auto* button : { okButton.get(), cancelButton.get() })
    {
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    // Added last, so that it lies above the other children, and given the dialog's full 486 x 200
    // so that it covers them.
    alert = std::make_unique<TolvarAlertComponent> ("alertComponent_");
    addChildComponent (*alert);
    alert->setBounds (0, 0, 486, 200);
    alert->setParentModal (true);
    setVisible (false);
}

TolvarNewFolderComponent::~TolvarNewFolderComponent()
{
    stopTimer();
    exitModalState (0);
}

void TolvarNewFolderComponent::show()
{
    // Setting the text also clears the editor's undo history.
    nameEditor->setText ({}, false);
    enterShownState();
    // The box was just emptied, so OK starts out disabled without waiting for the first tick.
    updateOkButton();
    startTimer (200);
}

void TolvarNewFolderComponent::hide()
{
    leaveShownState();
}

// The browser panel can close this dialog along with itself without calling hide, so the timer is
// stopped here.
void TolvarNewFolderComponent::visibilityChanged()
{
    if (! isVisible())
        stopTimer();
}

void TolvarNewFolderComponent::updateOkButton()
{
    const bool usable = nameEditor->getText().isNotEmpty();
    okButton->setAlpha (usable ? 1.0f : 0.5f);
    okButton->setEnabled (usable);
}

void TolvarNewFolderComponent::paint (juce::Graphics& g)
{
    background.drawInto (g, getLocalBounds().toFloat());
}

void TolvarNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
        okClicked();
    else if (button == cancelButton.get())
        hide();
}

// Keys act at once, with OK's availability decided now: a triggered click
// would arrive later, and not at all while the button still showed disabled.
void TolvarNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    updateOkButton();
    if (okButton->isEnabled())
        okClicked();
}

void TolvarNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&) { hide(); }

void TolvarNewFolderComponent::showError (const char* message)
{
    alert->setMessage (message);
    alert->show (AlertButtons::ok, DialogIcon::warning);
}

void TolvarNewFolderComponent::okClicked()
{
    // Characters not allowed in file names are dropped, slashes among them: "Bass/New" becomes
    // "BassNew", one folder directly below the shown one. A name with nothing left ends the click
    // without a message.
    const auto name = juce::File::createLegalFileName (nameEditor->getText().trim());
    if (name.isEmpty() || browser == nullptr)
        return;

    // The folder is read at the click, so it is the one the browser shows now.
    const auto shown = browser->getRoot();
    const auto folder = shown.getChildFile (name);
    // Hidden names, "..", and anything the owner does not allow are refused
    // before the file system is touched.
    if (! PresetNames::isAcceptableComponent (name) || ! shown.isDirectory()
        || (isAllowedFolder && ! isAllowedFolder (folder)))
    {
        showError (failedMessage);
        return;
    }
    // exists is also true for a plain file, so a file of that name blocks the folder too.
    if (folder.exists())
    {
        showError (existsMessage);
        return;
    }
    if (! userFolders::makeFolder (folder))
    {
        showError (failedMessage);
        return;
    }
    // Reached on success alone. The listing is refreshed before hiding, so the new folder is read
    // in by the time the panel below takes over again.
    browser->refresh();
    hide();
}

} // namespace oro
