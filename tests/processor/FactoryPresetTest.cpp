// Every factory preset, as the build writes it: it loads, its values lie on
// positions the controls can show, and no band boosts or cuts beyond 15 dB
// unless the preset's name says it is extreme.

#include "ModelUnderTest.h"

#include <dsp/FrequencyResponse.h>
#include <tools/factory-presets/PresetTable.h>

#include <cmath>

namespace
{
juce::File generatedFolder()
{
    return juce::File (ORO_FACTORY_PRESETS_DIR).getChildFile (Processor::productName());
}

} // namespace

TEST (FactoryPresets, EveryPresetLoadsOnValidPositionsWithinASensibleRange)
{
    const juce::File table (ORO_PRESET_TABLE);
    const auto presets = oro::factory::readTable (table);
    // A table that came back empty or cut short would otherwise let the loop below pass without
    // checking much.
    ASSERT_GE (presets.size(), 8u);

    for (const auto& preset : presets)
    {
        SCOPED_TRACE (preset.path.toStdString());
        const auto source = generatedFolder().getChildFile (preset.path + Processor::presetExtension());
        ASSERT_TRUE (source.existsAsFile()) << source.getFullPathName();
        // A new processor for each preset, so a value the file fails to set can't be left over
        // from the one before.
        Processor p;
        // Only the file name is kept, so presets from different subfolders all land directly in
        // the store's Factory folder.
        const auto file = p.getPresetStore().folder().getChildFile ("Factory").getChildFile (source.getFileName());
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (source.copyFileTo (file));
        ASSERT_EQ (p.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::presetLoaded);

        // Compares the displayed text, so the table's wording has to match what the control shows
        // after loading.
        for (const auto& e : preset.entries)
            for (int i = 0; i < Processor::numParameters; ++i)
                if (p.getParameterName (i) == e.parameter)
                    EXPECT_EQ (p.getParameterText (i), e.text) << e.parameter;
        for (int i = 0; i < Processor::numParameters; ++i)
        {
            const auto& info = Processor::parameterInfo (i);
            const float v = p.getParameter (i);
            // A stepped value times its step count must be whole: with 4 steps 0.75 gives 3 and
            // passes, while 0.7 gives 2.8 and fails.
            if (info.kind == oro::ParameterKind::stepped)
                EXPECT_EQ (std::round (v * (float) info.steps), v * (float) info.steps) << p.getParameterName (i) << " between positions";
            else if (info.kind == oro::ParameterKind::toggle)
                EXPECT_TRUE (v == 0.0f || v == 1.0f) << p.getParameterName (i);
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f);
        }

        p.prepareToPlay (48000.0, 512);
        // Tested on the whole path, so a folder name containing the word lifts the limit as well.
        const bool extreme = preset.path.containsIgnoreCase ("extreme");
        // Steps of 5 % make about 142 points per band from 20 Hz to 20 kHz. Each band is judged
        // alone, not the sum of them.
        for (const auto& [band, magnitude] : oro::test::bandsOf (Probe::getModules (p)))
            for (double hz = 20.0; hz <= 20000.0; hz *= 1.05)
            {
                // The 15 dB limit corresponds to magnitudes between about 0.178 and 5.62.
                const double db = 20.0 * std::log10 (magnitude (hz));
                if (! extreme)
                    EXPECT_TRUE (std::abs (db) <= 15.0) << band << " at " << hz << " Hz: " << db << " dB";
            }
        file.deleteFile();
    }
}
