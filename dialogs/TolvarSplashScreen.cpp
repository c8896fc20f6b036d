/*
 * Shows a picture with a version label as a modal panel that starts hidden. show and hide enter
 * and leave the shown state, and the ways of closing it all end in hide.
 */
#include "TolvarSplashScreen.h"

#include "Pictures.h"

namespace oro
{

TolvarSplashScreen::TolvarSplashScreen (const juce::String& name, ScaledImage picture)
    : TolvarModalPanel (name)
{
    background = std::move (picture);
    setSize (430, 240);
    versionLabel = std::make_unique<juce::Label> ("versionLabel_");
    versionLabel->setJustificationType (juce::Justification::bottomLeft);
    versionLabel->setColour (juce::Label::textColourId, juce::Colour (0xff323232));
    // Clicks on the label fall through to the panel, whose mouseDown closes it.
    versionLabel->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*versionLabel);
    versionLabel->setBounds (75, 18, 360, 16);
    setVisible (false);
}

TolvarSplashScreen::~TolvarSplashScreen()
{
    // Ends a modal state still held if the screen is destroyed while shown; otherwise the call
    // does nothing.
    exitModalState (0);
}

juce::String TolvarSplashScreen::versionText (const juce::String& version)
{
    return version + (sizeof (void*) == 8 ? " (64bit)" : " (32bit)");
}

void TolvarSplashScreen::setVersionText (const juce::String& text)
{
    versionLabel->setText (text, juce::dontSendNotification);
}

void TolvarSplashScreen::show()
{
    enterShownState();
}

void TolvarSplashScreen::hide()
{
    leaveShownState();
}

// Hidden once the click is over: hidden at once, the framework would hand
// the click on to the control under it.
void TolvarSplashScreen::inputAttemptWhenModal()
{
    juce::Component::SafePointer<TolvarSplashScreen> self (this);
    juce::MessageManager::callAsync ([self] {
        // By the time this runs, the screen may have been deleted or already hidden, so both are
        // checked.
        if (self != nullptr && self->isVisible())
            self->hide();
    });
}

void TolvarSplashScreen::paint (juce::Graphics& g)
{
    background.drawInto (g, getLocalBounds().toFloat());
}

} // namespace oro
