/*
 * Builds the alert once, hidden, and lets each show lay it out for one or two buttons before it
 * becomes modal through TolvarModalPanel. Clicks, Return and Escape all end in okButtonPressed or
 * cancelButtonPressed; both hide the panel, and OK then runs onConfirmed if one is set.
 */
#include "TolvarAlertComponent.h"

#include <utility>

#include "Pictures.h"

namespace oro
{

TolvarAlertComponent::TolvarAlertComponent (const juce::String& name)
    : TolvarModalPanel (name)
{
    background = pictures::scaled ("dialog_background");
    setSize (486, 200);
    icon = pictures::dialogIcon (iconKind);

    messageLabel = std::make_unique<juce::Label> ("titleText_");
    messageLabel->setJustificationType (juce::Justification::centred);
    messageLabel->setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    messageLabel->setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (*messageLabel);

    okButton = std::make_unique<Tolvar2StateKickButton> ("OK");
    okButton->setImage (pictures::dialogButton (okPicture));
    cancelButton = std::make_unique<Tolvar2StateKickButton> ("CANCEL");
    cancelButton->setImage (pictures::dialogButton (cancelPicture));
    for (auto* b : { okButton.get(), cancelButton.get() })
    {
        // A focused button would take Return as its own click, so the focus is kept off both.
        b->setWantsKeyboardFocus (false);
        addAndMakeVisible (*b);
        b->addListener (this);
    }
    setVisible (false);
}

TolvarAlertComponent::~TolvarAlertComponent()
{
    exitModalState (0);
}

void TolvarAlertComponent::setMessage (const juce::String& text)
{
    messageLabel->setText (text, juce::dontSendNotification);
}

void TolvarAlertComponent::show (AlertButtons buttons, DialogIcon kind)
{
    if (buttons != AlertButtons::ok && buttons != AlertButtons::okAndCancel)
        return;
    enterShownState();
    if (kind != iconKind)
    {
        iconKind = kind;
        icon = pictures::dialogIcon (kind);
    }
    messageLabel->setBoundsRelative (0.1f, 0.3f, 0.8f, 0.4f);
    // The pair spans 129 to 356 of the 486 pixels, leaving 129 at the left and 130 at the right. A
    // single button at 189 ends at 297 and leaves 189 on both sides.
    if (buttons == AlertButtons::okAndCancel)
    {
        okButton->setBounds (129, 154, 108, 30);
        cancelButton->setBounds (248, 154, 108, 30);
        cancelButton->setVisible (true);
    }
    else
    {
        okButton->setBounds (189, 154, 108, 30);
        cancelButton->setVisible (false);
    }
    setVisible (true);
    repaint();
}

void TolvarAlertComponent::hide()
{
    leaveShownState();
}

void TolvarAlertComponent::okButtonPressed()
{
    // Moved out before hiding, so the callback may set a new onConfirmed and show this panel again
    // without either being undone here.
    const auto confirmed = std::exchange (onConfirmed, nullptr);
    hide();
    if (confirmed)
        confirmed();
}

void TolvarAlertComponent::cancelButtonPressed()
{
    onConfirmed = nullptr;
    hide();
}

void TolvarAlertComponent::paint (juce::Graphics& g)
{
    background.drawInto (g, getLocalBounds().toFloat());
    // The centre is 486 / 2 = 243, so an icon 50 wide starts at x = 243 - 25 = 218.
    if (icon.isValid())
        icon.drawAt (g, juce::roundToInt (getWidth() / 2.0) - icon.getWidth() / 2, 12);
}

void TolvarAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
        okButtonPressed();
    else if (button == cancelButton.get())
        cancelButtonPressed();
}

} // namespace oro
