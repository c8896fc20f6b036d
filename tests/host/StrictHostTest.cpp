// A strict host: one lock of its own held across every call it makes into
// the component and the controller, and taken by every callback (Ardour 7
// does this around a program change, and hangs for good when the plug-in
// calls it back from inside). A program change, a state restore, and with
// the editor open an A/B switch and a preset load clicked with real pointer
// events: nothing reaches the host from inside one of its calls, and what
// changed reaches it all the same (see RecordingHost.h).

#include "PresetDocuments.h"
#include "RecordingHost.h"

#include <tools/common/XScreen.h>

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace oro::test::vst3host;

namespace
{
class StrictHost
{
public:
    explicit StrictHost (const Module& module) : plugin (module.bundle, module.name) {}

    // A call into the plug-in, with the host's lock held.
    template <class Call>
    decltype (auto) call (Call&& into)
    {
        return lock.around (std::forward<Call> (into));
    }

    ~StrictHost()
    {
        if (plugin.ready())
            call ([&] { plugin.controller->setComponentHandler (nullptr); });
    }

    void connect()
    {
        call ([&] { plugin.controller->setComponentHandler (&handler); });
        call ([&] { plugin.connect(); });
        call ([&] { plugin.startProcessing(); });
    }

    // What the host collects from one process call.
    std::map<Vst::ParamID, Vst::ParamValue> process()
    {
        ParameterChanges changes;
        call ([&] { plugin.processBlock (changes); });
        return changes.lastValues();
    }

    void expectNothingFromInsideItsCalls()
    {
        EXPECT_EQ (lock.nestedCalls.load(), 0) << "a callback from inside one of the host's calls would hang the host";
        EXPECT_EQ (lock.timedOut.load(), 0) << "a callback waited for the host's lock";
        EXPECT_EQ (handler.callsOffTheHostThread.load(), 0);
    }

    HostLock lock;
    RecordingHandler handler { std::this_thread::get_id(), &lock };
    HostFrame frame;
    ConnectedPlugin plugin;
};

// A setting of the facts that differs from its parameter's default: the
// value the host sets, and the default a program that was never touched holds.
struct ChangedSetting
{
    explicit ChangedSetting (const oro::test::ModelFacts& facts)
    {
        for (const auto& s : facts.hostSettings)
            if (s.value != facts.parameters[(std::size_t) s.index].defaultValue)
            {
                index = s.index;
                value = s.value;
                defaultValue = facts.parameters[(std::size_t) s.index].defaultValue;
                return;
            }
    }
    bool found() const { return index >= 0; }
    Vst::ParamID id() const { return (Vst::ParamID) index; }

    int index = -1;
    float value = 0.0f;
    double defaultValue = 0.0;
};

// A real click at a point of the editor, with the host's loop running.
void clickAt (HostFrame& frame, int x, int y)
{
    oro::xscreen::moveTo (x, y);
    frame.run (60);
    oro::xscreen::pressButton (true);
    frame.run (60);
    oro::xscreen::pressButton (false);
    frame.run (400);
}

// The last value the plug-in's edits gave a parameter, if any.
std::optional<Vst::ParamValue> lastEdit (const std::vector<RecordingHandler::Edit>& edits, int index)
{
    std::optional<Vst::ParamValue> value;
    for (const auto& e : edits)
        if ((int) e.id == index)
            value = e.value;
    return value;
}

class StrictHostTest : public ::testing::TestWithParam<Module>
{
};
} // namespace

// Without an editor the plug-in has no moment on the host's thread outside
// the host's calls: it calls nothing. The host collects a program's values
// as the output parameter changes of its next process call (Ardour moves its
// controls from those), and a restored state's from the controller.
TEST_P (StrictHostTest, ProgramChangeAndStateRestoreCallNothingFromInsideAndReachTheHostByProcessing)
{
    const auto& facts = *GetParam().facts;
    const ChangedSetting setting (facts);
    ASSERT_TRUE (setting.found());
    const auto index = setting.id();
    const double defaultValue = setting.defaultValue;

    StrictHost host (GetParam());
    ASSERT_TRUE (host.plugin.ready());
    host.connect();
    host.call ([&] { host.plugin.controller->setParamNormalized (index, setting.value); });
    host.process();

    // Program 3 was never touched (defaults); program 0 holds the setting.
    host.call ([&] { host.plugin.selectProgram (3); });
    host.expectNothingFromInsideItsCalls();
    EXPECT_EQ (host.process()[index], defaultValue) << "program 3's value";
    host.call ([&] { host.plugin.selectProgram (0); });
    EXPECT_EQ (host.process()[index], (double) setting.value) << "program 0's value";

    MemoryStream state;
    host.call ([&] { host.plugin.component->getState (&state); });
    host.call ([&] { host.plugin.selectProgram (3); });
    host.process();
    host.call ([&] { host.plugin.restoreState (state); });
    host.expectNothingFromInsideItsCalls();
    // The host reads the restored values from the controller, which the
    // host's setComponentState brought up to date.
    EXPECT_EQ (host.call ([&] { return host.plugin.controller->getParamNormalized (index); }), (double) setting.value)
        << "the restored program's value";

    // The plug-in's own ticks, on its own message thread, call nothing either.
    std::this_thread::sleep_for (std::chrono::milliseconds (400));
    host.expectNothingFromInsideItsCalls();
}

// With the editor open the plug-in's messages run on the host's run loop:
// changes made in the editor reach the host from there, and so do the values
// and names of a program change or state restore the host made, once its
// call has returned.
TEST_P (StrictHostTest, EditorAndHostChangesReachTheHostFromItsRunLoopOnly)
{
    const auto& facts = *GetParam().facts;
    const ChangedSetting setting (facts);
    ASSERT_TRUE (setting.found());
    const auto index = setting.id();
    const double defaultValue = setting.defaultValue;
    const int output = facts.indexOf ("outputVol");

    const auto folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                            .getChildFile ("Tolvar/Presets")
                            .getChildFile (facts.name);
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile (juce::String ("Quiet") + facts.extension).replaceWithText (oro::test::presetWithOutput (facts.name, "0.20000")));

    ParentWindow parent;
    ASSERT_TRUE (parent.ready());
    StrictHost host (GetParam());
    ASSERT_TRUE (host.plugin.ready());
    host.connect();
    MemoryStream state;
    host.call ([&] { host.plugin.component->getState (&state); });
    {
        OpenEditor editor (host.plugin, host.frame, parent);
        ASSERT_TRUE (editor.ready());
        host.frame.run (1500);

        // Slot A holds the host's value; the A/B switch brings slot B's.
        host.call ([&] { host.plugin.controller->setParamNormalized (index, setting.value); });
        host.frame.run (200);
        host.handler.takeEdits();
        clickAt (host.frame, 626, 19); // the A/B switch
        EXPECT_EQ (lastEdit (host.handler.takeEdits(), setting.index), defaultValue) << "slot B's value, told from the click";
        host.expectNothingFromInsideItsCalls();

        host.handler.takeProgramListChanges();
        clickAt (host.frame, 504, 16); // the next preset
        EXPECT_EQ (lastEdit (host.handler.takeEdits(), output), (double) 0.2f) << "the preset's output level, told from the click";
        host.expectNothingFromInsideItsCalls();

        // The host's preset list follows as Ardour's does: told from its run
        // loop that the names changed, it reads the current program's name
        // (the preset's) and loads the program the program parameter names,
        // which keeps the preset's values.
        for (int i = 0; i < 50 && host.handler.takeProgramListChanges().empty(); ++i)
            host.frame.run (20);
        Vst::ProgramListInfo list {};
        ASSERT_EQ (host.call ([&] { return host.plugin.units->getProgramListInfo (0, list); }), kResultOk);
        Vst::String128 name {};
        host.call ([&] { return host.plugin.units->getProgramName (list.id, 0, name); });
        EXPECT_EQ (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))), "Quiet");
        const auto program = host.plugin.programParameter();
        EXPECT_EQ (host.call ([&] { return host.plugin.controller->getParamNormalized (program); }), 0.0) << "program 0 is current";
        host.call ([&] { host.plugin.selectProgram (0); });
        host.frame.run (200);
        EXPECT_EQ (host.call ([&] { return host.plugin.controller->getParamNormalized ((Vst::ParamID) output); }), (double) 0.2f)
            << "the host's reload of the current program keeps the preset";
        host.expectNothingFromInsideItsCalls();
        host.handler.takeEdits();

        // The host's program change: nothing from inside its call, then the
        // values and names from its run loop.
        host.handler.takeRestarts();
        host.handler.takeProgramListChanges();
        host.call ([&] { host.plugin.selectProgram (3); });
        host.expectNothingFromInsideItsCalls();
        EXPECT_TRUE (host.handler.takeRestarts().empty());
        const auto heard = runUntilTold (host.frame, host.handler);
        EXPECT_TRUE (heard.valuesChanged) << "the host reads the values again";
        EXPECT_FALSE (heard.names.empty()) << "and the program names";
        const double outputDefault = facts.parameters[(std::size_t) output].defaultValue;
        EXPECT_EQ (host.call ([&] { return host.plugin.controller->getParamNormalized ((Vst::ParamID) output); }), outputDefault)
            << "program 3's output level, where the preset had set it in program 0";

        // The host's state restore, the same way.
        host.call ([&] { host.plugin.restoreState (state); });
        host.expectNothingFromInsideItsCalls();
        host.frame.run (300);
        host.expectNothingFromInsideItsCalls();
    }
    folder.getParentDirectory().getParentDirectory().deleteRecursively();
}

// A host that implements IComponentHandler3 is asked for its menu of the
// parameter a right-click is on: its items follow the plug-in's own (Reset to
// default, Enter value...) and run in the host when chosen. A host that
// answers with no menu gets the plug-in's own alone; neither crashes.
TEST_P (StrictHostTest, TheHostsParameterMenuJoinsThePluginsOwnWhereItOffersOne)
{
    const auto& facts = *GetParam().facts;
    const int gain = facts.indexOf (facts.gainKnob);
    ParentWindow parent;
    ASSERT_TRUE (parent.ready());
    StrictHost host (GetParam());
    ASSERT_TRUE (host.plugin.ready());
    HostParameterMenu menu;
    host.connect();
    OpenEditor editor (host.plugin, host.frame, parent);
    ASSERT_TRUE (editor.ready());
    host.frame.run (1500);

    const auto choose = [&] (int downs) {
        oro::xscreen::moveTo (facts.gainKnobCentre.x, facts.gainKnobCentre.y);
        host.frame.run (60);
        oro::xscreen::pressButton (true, 3);
        host.frame.run (60);
        oro::xscreen::pressButton (false, 3);
        host.frame.run (400);
        for (int i = 0; i < downs; ++i)
            oro::xscreen::tapKey ("Down");
        oro::xscreen::tapKey ("Return");
        host.frame.run (400);
    };

    host.handler.parameterMenu = &menu;
    host.call ([&] { host.plugin.controller->setParamNormalized ((Vst::ParamID) gain, 0.9); });
    choose (3); // Reset to default, Enter value..., then the host's first item
    EXPECT_EQ (host.handler.takeMenuRequests(), std::vector<int> { gain }) << "the host was asked for the gain's menu";
    EXPECT_EQ (menu.chosen, std::vector<int32> { HostParameterMenu::automateTag }) << "the host's item ran in the host";
    EXPECT_EQ (host.call ([&] { return host.plugin.controller->getParamNormalized ((Vst::ParamID) gain); }), 0.9) << "nothing of the plug-in's ran";
    host.expectNothingFromInsideItsCalls();

    host.handler.parameterMenu = nullptr;
    choose (1); // Reset to default, the plug-in's menu alone
    EXPECT_EQ (host.handler.takeMenuRequests().size(), 1u);
    EXPECT_EQ (host.call ([&] { return host.plugin.controller->getParamNormalized ((Vst::ParamID) gain); }),
               facts.parameters[(std::size_t) gain].defaultValue) << "Reset to default, with no menu of the host's";
    host.expectNothingFromInsideItsCalls();
}

INSTANTIATE_TEST_SUITE_P (Modules, StrictHostTest, ::testing::ValuesIn (everyModule()), moduleName);
