// The Standalone program of a model: the framework's own window and audio
// setup, with its settings kept where the plug-ins keep theirs
// ("~/.config/Tolvar/<product>.settings") instead of loose in ~/.config.

// What the framework's own Standalone application includes before its window.
#include <juce_core/system/juce_TargetPlatform.h>
#include <juce_audio_plugin_client/utility/juce_CheckSettingMacros.h>
#include <juce_audio_plugin_client/utility/juce_IncludeSystemHeaders.h>
#include <juce_audio_plugin_client/utility/juce_IncludeModuleHeaders.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <processor/ConfinedFiles.h>
#include <processor/SettingsFolder.h>

namespace oro
{

class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.folderName = settingsFolder().getFullPathName();
        adoptEarlierSettings (options);
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(), juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(), false);
        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        mainWindow = nullptr;
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();
        // An open modal component (a dialog of the editor) is asked to close
        // first; the quit comes again once it has.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100, [] {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
        }
        else
        {
            quit();
        }
    }

private:
    // Earlier versions kept the audio setup in ~/.config/<product>.settings;
    // it is taken over once, so an update loses no setting. That file stays
    // as it is.
    static void adoptEarlierSettings (const juce::PropertiesFile::Options& options)
    {
        const auto file = options.getDefaultFile();
        if (file.exists() || file.isSymbolicLink())
            return;
        constexpr std::size_t maximumBytes = 1 << 20;
        const auto earlier = ConfinedFiles::readRegularFile (userFolders::config().getChildFile (options.applicationName + options.filenameSuffix),
                                                             maximumBytes);
        if (earlier && userFolders::makeFolder (file.getParentDirectory()))
            ConfinedFiles::createBelow (file.getParentDirectory(), file, 1, earlier->getData(), earlier->getSize());
    }

    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
};

} // namespace oro

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new oro::StandaloneApp();
}
