#pragma once

#include "TolvarModalPanel.h"

#include <widgets/ScaledImage.h>

namespace oro
{

// The about screen: the model's about picture with the version written into
// its free strip. Modal while shown; a click anywhere in its window, or
// Escape, closes it.
class TolvarSplashScreen : public TolvarModalPanel
{
public:
    // picture: the model's about screen.
    TolvarSplashScreen (const juce::String& name, ScaledImage picture);
    ~TolvarSplashScreen() override;

    // "<version> (64bit)": the version and the bitness of this build.
    static juce::String versionText (const juce::String& version);

    void setVersionText (const juce::String& text);
    juce::String getVersionText() const { return versionLabel->getText(); }

    virtual void show();
    virtual void hide();

    void mouseDown (const juce::MouseEvent&) override { hide(); }
    // A click elsewhere in the window it blocks.
    void inputAttemptWhenModal() override;
    void paint (juce::Graphics& g) override;

protected:
    void escapePressed() override { hide(); }

private:
    ScaledImage background;
    std::unique_ptr<juce::Label> versionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarSplashScreen)
};

} // namespace oro
