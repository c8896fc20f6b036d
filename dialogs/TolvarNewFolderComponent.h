#pragma once

#include "TolvarAlertComponent.h"

#include <functional>

namespace oro
{

// Asks for a folder name and creates that folder in the folder a file
// browser shows. Errors appear in its own alert.
class TolvarNewFolderComponent : public TolvarModalPanel,
                                 public juce::Button::Listener,
                                 public juce::TextEditor::Listener,
                                 private juce::Timer
{
public:
    TolvarNewFolderComponent (const juce::String& name, juce::FileBrowserComponent* browser, const juce::String& prompt);
    ~TolvarNewFolderComponent() override;

    virtual void show();
    virtual void hide();

    // Where folders may be created (the owner's rule); everywhere by default.
    std::function<bool (const juce::File& newFolder)> isAllowedFolder;

    void paint (juce::Graphics& g) override;
    // The availability timer runs only while the dialog shows.
    void visibilityChanged() override;
    void buttonClicked (juce::Button* button) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    juce::TextEditor& getNameEditor() { return *nameEditor; }
    Tolvar2StateKickButton& getOkButton() { return *okButton; }
    Tolvar2StateKickButton& getCancelButton() { return *cancelButton; }
    TolvarAlertComponent& getAlert() { return *alert; }
    juce::String getPrompt() const { return promptLabel->getText(); }

    static constexpr const char* existsMessage = "The folder name already exist! Try different name.";
    static constexpr const char* failedMessage = "Couldn't create the folder! Try different name.";

    // Runs the availability check of OK (the 200 ms timer's work).
    void updateOkButton();

protected:
    void escapePressed() override { hide(); }
    void takeKeyboardFocus() override { nameEditor->grabKeyboardFocus(); }

private:
    void timerCallback() override { updateOkButton(); }
    void okClicked();
    void showError (const char* message);

    ScaledImage background;
    std::unique_ptr<juce::Label> promptLabel;
    std::unique_ptr<juce::TextEditor> nameEditor;
    std::unique_ptr<Tolvar2StateKickButton> okButton;
    std::unique_ptr<Tolvar2StateKickButton> cancelButton;
    std::unique_ptr<TolvarAlertComponent> alert;
    juce::FileBrowserComponent* browser = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarNewFolderComponent)
};

} // namespace oro
