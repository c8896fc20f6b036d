#pragma once

#include "DialogKinds.h"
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
    // A value outside AlertButtons does nothing.
    virtual void show (AlertButtons buttons, DialogIcon iconKind);
    virtual void hide();
    virtual void okButtonPressed();
    virtual void cancelButtonPressed();

    void paint (juce::Graphics& g) override;
    void buttonClicked (juce::Button* button) override;

    // Called after OK hides a question (okAndCancel); cleared by either
    // button, so that it answers one question only.
    std::function<void()> onConfirmed;

    juce::String getMessage() const { return messageLabel->getText(); }
    DialogIcon getIconKind() const { return iconKind; }
    Tolvar2StateKickButton& getOkButton() { return *okButton; }
    Tolvar2StateKickButton& getCancelButton() { return *cancelButton; }

protected:
    void escapePressed() override { cancelButtonPressed(); }
    void returnPressed() override { okButtonPressed(); }

    ScaledImage background;
    ScaledImage icon;
    DialogIcon iconKind = DialogIcon::warning;
    ButtonPicture okPicture = ButtonPicture::ok;
    ButtonPicture cancelPicture = ButtonPicture::cancel;
    std::unique_ptr<juce::Label> messageLabel;
    std::unique_ptr<Tolvar2StateKickButton> okButton;
    std::unique_ptr<Tolvar2StateKickButton> cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarAlertComponent)
};

} // namespace oro
