#pragma once

#include "TolvarModalPanel.h"

#include <widgets/Tolvar2StateButton.h>

namespace oro
{

// A 486 x 200 message panel with an icon and one (OK) or two (OK, CANCEL)
// picture buttons. Hidden until shown; modal while shown.
class TolvarAlertComponent : public TolvarModalPanel,
                             public juce::Button::Listener
{
public:
    explicit TolvarAlertComponent (const juce::String& name);
    ~TolvarAlertComponent() override;

    virtual void setMessage (const juce::String& text);
    // buttons: 1 or 2 (anything else does nothing); icon kinds 1, 3, 4.
    virtual void show (int buttons, int iconKind);
    virtual void hide();
    virtual void okButtonPressed();
    virtual void cancelButtonPressed();

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    juce::String getMessage() const { return messageLabel->getText(); }
    int getIconKind() const { return iconKind; }
    Tolvar2StateKickButton& getOkButton() { return *okButton; }
    Tolvar2StateKickButton& getCancelButton() { return *cancelButton; }

protected:
    juce::Image background;
    juce::Image icon;
    int iconKind = 1;
    int okPicture = 1;
    int cancelPicture = 3;
    std::unique_ptr<juce::Label> messageLabel;
    std::unique_ptr<Tolvar2StateKickButton> okButton;
    std::unique_ptr<Tolvar2StateKickButton> cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarAlertComponent)
};

} // namespace oro
