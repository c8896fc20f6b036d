/*
 * Puts JUCE's file browser on a picture panel and keeps its OK button in step with what is typed
 * or selected. The constructor turns the mode into browser flags and builds the contents; show
 * then resets the browser and starts a 200 ms timer that rechecks OK. Clicks, double-clicks and
 * Return lead to the virtual button methods, where subclasses add their work. In save mode a
 * nested dialog creates folders and borrows the modal state while it shows.
 */
#include "TolvarFileBrowser.h"

#include "Pictures.h"

namespace oro
{

TolvarFileBrowser::TolvarFileBrowser (const juce::String& name, const juce::File& folder, const juce::String& pattern, BrowserMode m,
                                      BrowserTitle title, ButtonPicture ok, ButtonPicture cancel, ButtonPicture newFolder)
    : TolvarModalPanel (name),
      wildcard (pattern.trim().isEmpty() ? juce::String ("*") : pattern),
      initialFolder (folder),
      mode (m),
      titleStyle (title),
      okPicture (ok),
      cancelPicture (cancel),
      newFolderPicture (newFolder)
{
    setVisible (false);
    // A virtual call made from a constructor stays in this class, so a subclass override of
    // createContents is not reached from here.
    if (const int modeFlags = flagsForMode (mode); modeFlags != 0)
        createContents (modeFlags);
}

TolvarFileBrowser::~TolvarFileBrowser()
{
    // The timer stops first, so that no tick can find the panel half destroyed.
    stopTimer();
    exitModalState (0);
    if (browser != nullptr)
        browser->removeListener (this);
}

int TolvarFileBrowser::flagsForMode (BrowserMode m)
{
    using F = juce::FileBrowserComponent;
    switch (m)
    {
        case BrowserMode::openFile: return F::openMode | F::canSelectFiles;
        case BrowserMode::openFiles: return F::openMode | F::canSelectFiles | F::canSelectMultipleItems;
        case BrowserMode::openFilesAndFolders: return F::openMode | F::canSelectFiles | F::canSelectDirectories | F::canSelectMultipleItems;
        case BrowserMode::chooseFolder: return F::openMode | F::canSelectDirectories;
        case BrowserMode::saveFile: return F::saveMode | F::canSelectFiles | F::warnAboutOverwriting;
    }
    return 0;
}

void TolvarFileBrowser::createContents (int browserFlags)
{
    using F = juce::FileBrowserComponent;
    // An empty pattern list matches nothing. In chooseFolder mode the filter therefore accepts
    // folders and no files, and in openFile mode it accepts files by the wildcard and no folders.
    fileFilter = std::make_unique<juce::WildcardFileFilter> ((browserFlags & F::canSelectFiles) != 0 ? wildcard : juce::String(),
                                                             (browserFlags & F::canSelectDirectories) != 0 ? "*" : juce::String(),
                                                             juce::String());
    background = pictures::scaled ("browser_background");
    setSize (800, 300);
    if (titleStyle == BrowserTitle::saveAs)
        titlePicture = pictures::scaled ("title_save_as");
    else if (titleStyle == BrowserTitle::load)
        titlePicture = pictures::scaled ("title_load");

    browser = std::make_unique<juce::FileBrowserComponent> (browserFlags, initialFolder, fileFilter.get(), nullptr);
    // The folder and name boxes in the light colours of the listing area the
    // background leaves for them, whatever look-and-feel the owner uses.
    browser->setColour (F::currentPathBoxBackgroundColourId, juce::Colour (0xfffffcf4));
    browser->setColour (F::currentPathBoxTextColourId, juce::Colours::black);
    browser->setColour (F::currentPathBoxArrowColourId, juce::Colour (0xff5a5a5a));
    browser->setColour (F::filenameBoxBackgroundColourId, juce::Colour (0xfffffcf4));
    browser->setColour (F::filenameBoxTextColourId, juce::Colours::black);
    browser->sendLookAndFeelChange(); // the browser hands its colours to its boxes here
    addAndMakeVisible (*browser);
    browser->setBounds (13, 7, 560, 283);
    browser->addListener (this);
    // The framework's own Return would only enter a typed sub-folder; here
    // it is the panel's.
    if (auto* box = getFileNameBox())
    {
        box->onReturnKey = [this] { nameBoxReturnPressed(); };
        box->onEscapeKey = [this] { escapePressed(); };
    }

    // Buttons refuse the keyboard focus, so that clicking one does not take it from the name box.
    // The column is stepped by 38 pixels: 178, 216 and 254.
    const auto makeButton = [this] (const char* buttonName, ButtonPicture kind, juce::Rectangle<int> bounds) {
        auto button = std::make_unique<Tolvar2StateKickButton> (buttonName);
        button->setImage (pictures::dialogButton (kind));
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
        button->setBounds (bounds);
        button->addListener (this);
        return button;
    };
    okButton = makeButton ("OK", okPicture, { 639, 216, 108, 30 });
    cancelButton = makeButton ("CANCEL", cancelPicture, { 639, 254, 108, 30 });

    // In the other modes the NEW FOLDER button and its dialog stay null, which is why later code
    // tests them before use.
    if (mode == BrowserMode::saveFile)
    {
        newFolderButton = makeButton ("New Folder", newFolderPicture, { 639, 178, 108, 30 });
        // The dialog holds a plain pointer to the browser. It is declared after the browser in the
        // class, so it is destroyed before it.
        newFolderDialog = std::make_unique<TolvarNewFolderComponent> ("newFolderComponent_", browser.get(),
                                                                      "Please enter the name of the new folder:");
        addChildComponent (*newFolderDialog);
        newFolderDialog->setParentModal (true);
        // The dialog passes the folder to be created, while canCreateFolderIn judges the folder it
        // would lie in, hence the parent. This runs after construction, so a subclass override
        // does apply.
        newFolderDialog->isAllowedFolder = [this] (const juce::File& f) { return canCreateFolderIn (f.getParentDirectory()); };
    }
}

// The box is found by its type among the browser's direct children. Callers must expect null,
// which is also the result when the panel has no contents.
juce::TextEditor* TolvarFileBrowser::getFileNameBox() const
{
    if (browser != nullptr)
        for (auto* child : browser->getChildren())
            if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
                return editor;
    return nullptr;
}

juce::String TolvarFileBrowser::getTypedName() const
{
    const auto* box = getFileNameBox();
    return box != nullptr ? box->getText() : juce::String();
}

void TolvarFileBrowser::show()
{
    if (browser == nullptr)
        return;
    enterShownState();
    // The panel is reused between showings, so the listing is read again and the name left from
    // last time is cleared.
    browser->refresh();
    browser->setFileName ({});
    if (newFolderDialog != nullptr)
        newFolderDialog->setBounds (158, 51, 486, 200);
    setVisible (true);
    // Sets OK's state now; the first tick comes 200 ms later.
    timerCallback();
    startTimer (200);
}

void TolvarFileBrowser::hide()
{
    leaveShownState();
}

// Catches hiding by any route: a panel closed together with its parent gets setVisible (false)
// without a call to hide.
void TolvarFileBrowser::visibilityChanged()
{
    if (! isVisible())
        stopTimer();
}

void TolvarFileBrowser::okButtonPressed() { hide(); }
void TolvarFileBrowser::cancelButtonPressed() { hide(); }

void TolvarFileBrowser::newFolderButtonPressed()
{
    if (newFolderDialog == nullptr || ! newFolderButton->isEnabled())
        return;
    // The folder on display may have been removed since it was listed, so it is checked again
    // before the dialog opens.
    const auto shown = browser->getRoot();
    if (shown.isDirectory() && canCreateFolderIn (shown))
        newFolderDialog->show();
}

void TolvarFileBrowser::paint (juce::Graphics& g)
{
    background.drawInto (g, getLocalBounds().toFloat());
    // The title is centred on x = 686: a picture 100 wide starts at 636.
    if (titlePicture.isValid())
        titlePicture.drawAt (g, 686 - titlePicture.getWidth() / 2, 17);
}

void TolvarFileBrowser::buttonClicked (juce::Button* button)
{
    // Outside save mode newFolderButton is null, and the extra null test below keeps a null button
    // from matching it.
    if (button == okButton.get())
        okButtonPressed();
    else if (button == cancelButton.get())
        cancelButtonPressed();
    else if (button == newFolderButton.get() && button != nullptr)
        newFolderButtonPressed();
}

// A double-click on a file, or Return in the name box, performs OK at once.
// Availability is decided now: the timer may not have seen the name yet,
// and a triggered click on a button still shown disabled would be dropped.
void TolvarFileBrowser::fileDoubleClicked (const juce::File&)
{
    if (okButton == nullptr)
        return;
    timerCallback();
    if (okButton->isEnabled())
        okButtonPressed();
}

void TolvarFileBrowser::takeKeyboardFocus()
{
    auto* box = getFileNameBox();
    // The framework cannot focus a component that is not on screen, so the box must be showing
    // first.
    if (box != nullptr && mode == BrowserMode::saveFile && box->isShowing())
        box->grabKeyboardFocus();
}

void TolvarFileBrowser::nameBoxReturnPressed()
{
    // The file argument is ignored by fileDoubleClicked, so an empty one will do. Going through
    // that method gives Return and a double-click the same check, including in a subclass that
    // overrides it.
    fileDoubleClicked ({});
}

void TolvarFileBrowser::setUsable (juce::Component* c, bool usable)
{
    if (c == nullptr)
        return;
    c->setAlpha (usable ? 1.0f : 0.5f);
    c->setEnabled (usable);
}

void TolvarFileBrowser::timerCallback()
{
    if (browser == nullptr)
        return;
    // The two single-file modes are checked here; in the multiple-selection and folder modes this
    // class leaves OK as it is.
    if (mode == BrowserMode::saveFile)
    {
        setUsable (okButton.get(), browser->currentFileIsValid());
    }
    else if (mode == BrowserMode::openFile)
    {
        // With no selection the path may be empty, and existsAsFile is false for a folder; both
        // leave OK disabled.
        const auto file = browser->getSelectedFile (0);
        setUsable (okButton.get(), file.getFullPathName().isNotEmpty() && file.existsAsFile());
    }
}

} // namespace oro
