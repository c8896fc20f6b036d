#pragma once

#include "TolvarNewFolderComponent.h"

namespace oro
{

// An 800 x 300 panel over the whole editor: the framework's file browser and
// picture buttons at the right, in one of the modes of BrowserMode (any
// other value creates no contents). Modal while shown; in save mode the name
// box has the keyboard focus from the showing on. OK and CANCEL only close
// the panel here; subclasses decide what OK does. Escape is CANCEL.
class TolvarFileBrowser : public TolvarModalPanel,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FileBrowserListener,
                          protected juce::Timer
{
public:
    TolvarFileBrowser (const juce::String& name, const juce::File& initialFolder, const juce::String& wildcard, BrowserMode mode,
                       BrowserTitle titleStyle, ButtonPicture okPicture, ButtonPicture cancelPicture, ButtonPicture newFolderPicture);
    ~TolvarFileBrowser() override;

    static int flagsForMode (BrowserMode mode);

    virtual void show();
    virtual void hide();
    virtual void okButtonPressed();
    virtual void cancelButtonPressed();
    virtual void newFolderButtonPressed();

    void paint (juce::Graphics& g) override;
    // The availability timer runs only while the panel shows.
    void visibilityChanged() override;
    void buttonClicked (juce::Button* button) override;
    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override {}

    // The availability check of the buttons (the 200 ms timer's work).
    void timerCallback() override;

    BrowserMode getMode() const { return mode; }
    juce::FileBrowserComponent* getBrowser() { return browser.get(); }
    Tolvar2StateKickButton* getOkButton() { return okButton.get(); }
    Tolvar2StateKickButton* getCancelButton() { return cancelButton.get(); }
    Tolvar2StateKickButton* getNewFolderButton() { return newFolderButton.get(); }
    TolvarNewFolderComponent* getNewFolderDialog() { return newFolderDialog.get(); }

    // The framework browser's file name box, as the user typed it.
    juce::TextEditor* getFileNameBox() const;
    juce::String getTypedName() const;

protected:
    virtual void createContents (int browserFlags);
    // Return in the name box: OK when it is usable.
    virtual void nameBoxReturnPressed();
    void escapePressed() override { cancelButtonPressed(); }
    void takeKeyboardFocus() override;
    // Where NEW FOLDER may create folders: everywhere in this class.
    virtual bool canCreateFolderIn (const juce::File&) const { return true; }
    static void setUsable (juce::Component* c, bool usable);

    juce::String wildcard;
    juce::File initialFolder;
    BrowserMode mode;
    BrowserTitle titleStyle;
    ButtonPicture okPicture, cancelPicture, newFolderPicture;
    ScaledImage background;
    ScaledImage titlePicture;
    std::unique_ptr<Tolvar2StateKickButton> okButton, cancelButton, newFolderButton;
    // The filter outlives the browser that points at it.
    std::unique_ptr<juce::WildcardFileFilter> fileFilter;
    std::unique_ptr<juce::FileBrowserComponent> browser;
    std::unique_ptr<TolvarNewFolderComponent> newFolderDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarFileBrowser)
};

} // namespace oro
