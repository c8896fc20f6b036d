#pragma once

// The editor of one model in a window on the private Xvfb display, driven by
// mouse events through its window's peer: the fixture the editor's suites
// share. The documents folder is a temporary HOME (see the suites' main).

#include "../common/TestMain.h"
#include "../common/UiTest.h"
#include "../processor/ModelUnderTest.h"

#include <editors/EditorCommands.h>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace oro::test::editor
{
using namespace oro;
using namespace oro::test;

const juce::String ext = Processor::presetExtension();
const juce::String product = Processor::productName();

// A control and the host index of the parameter it drives.
struct Control
{
    const char* name;
    int parameter;
};

// Which control drives which parameter, as the faceplate is wired (the
// model's facts name them).
inline std::vector<Control> controlsOf (const std::vector<ControlFact>& facts)
{
    std::vector<Control> controls;
    for (const auto& c : facts)
        controls.push_back ({ c.control, modelFacts().indexOf (c.parameter) });
    return controls;
}

const std::vector<Control> toggleTable = controlsOf (modelFacts().toggles);
const std::vector<Control> knobTable = controlsOf (modelFacts().knobs);
const int timerPeriod = modelFacts().timerPeriod;
inline const auto& modelLayout = oro::plugin::Model::layout();

// What the host sees: values and gestures, in order.
struct HostLog : juce::AudioProcessorListener
{
    struct Event
    {
        char kind; // 'b' begin, 'v' value, 'e' end
        int index;
        float value;
    };
    std::vector<Event> events;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { events.push_back ({ 'v', index, value }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ 'b', index, 0.0f }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ 'e', index, 0.0f }); }

    bool sawGestureAround (int index, float value) const
    {
        bool begun = false, valued = false;
        for (const auto& e : events)
        {
            if (e.index != index)
                continue;
            if (e.kind == 'b')
                begun = true;
            if (e.kind == 'v' && begun && e.value == value)
                valued = true;
            if (e.kind == 'e' && valued)
                return true;
        }
        return false;
    }
};

inline int modalCount()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

inline juce::File freshPresetFolder (Processor& p)
{
    auto folder = p.getPresetStore().folder();
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

inline void saveArtefact (const juce::Image& image, const juce::String& name)
{
    const auto file = artefactFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

struct EditorFixture : ::testing::Test
{
    Processor processor;
    HostLog host;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<TestWindow> window;

    EditorFixture()
    {
        freshPresetFolder (processor);
        processor.addListener (&host);
    }
    ~EditorFixture() override
    {
        close();
        processor.removeListener (&host);
    }

    void open()
    {
        editor = std::make_unique<Editor> (processor);
        window = std::make_unique<TestWindow> (*editor);
        pump (timerPeriod * 4); // the first ticks show everything
    }
    void close()
    {
        window.reset();
        editor.reset();
    }

    template <class T = juce::Component>
    T& control (const char* name)
    {
        auto* c = dynamic_cast<T*> (editor->findControl (name));
        EXPECT_NE (c, nullptr) << name;
        return *c;
    }
    juce::Slider& knob (const char* name) { return control<juce::Slider> (name); }
    juce::Button& button (const char* name) { return control<juce::Button> (name); }

    // A preset file in the preset folder with the first gain knob at value.
    void savePresetWithGain (const juce::String& name, float value)
    {
        processor.setParameter (knobTable[0].parameter, value);
        ASSERT_TRUE (processor.getPresetStore().save (processor.getPresetStore().folder().getChildFile (name + ext))) << name;
    }

    void tick() { editor->timerCallback(); }
    void shot (const juce::String& name) { savePng (*editor, juce::String (modelFacts().id) + "-editor-" + name); }
};

} // namespace oro::test::editor
