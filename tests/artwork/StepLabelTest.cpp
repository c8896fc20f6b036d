// The legends the artwork generator prints on each selector are its
// parameter's step labels as the host shows them, less the unit its panel
// prints once: what the tool says it draws, read from its own output.

#include <models/ModelRegistry.h>

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
juce::StringArray runGenerator()
{
    juce::ChildProcess generator;
    EXPECT_TRUE (generator.start (juce::StringArray { ORO_ARTWORK_GENERATOR, "--step-labels" }, juce::ChildProcess::wantStdOut));
    const auto output = generator.readAllProcessOutput();
    EXPECT_EQ (generator.getExitCode(), 0u);
    return juce::StringArray::fromLines (output.trim());
}
} // namespace

TEST (StepLabels, TheArtworkPrintsEachSelectorsStepLabelsWithoutTheirUnit)
{
    const auto lines = runGenerator();
    int selectors = 0;
    for (const auto& model : oro::models::all())
        selectors += (int) model.layout.selectors.size();
    ASSERT_EQ (lines.size(), selectors) << lines.joinIntoString ("\n");

    for (const auto& line : lines)
    {
        // "<id> <parameter>: <legend>|<legend>|..."
        const auto id = line.upToFirstOccurrenceOf (" ", false, false);
        const auto parameter = line.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (":", false, false);
        const auto printed = juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (": ", false, false), "|", "");
        const auto* model = oro::models::find (id);
        ASSERT_NE (model, nullptr) << line;
        const auto labels = model->stepLabels (parameter.toRawUTF8());
        ASSERT_EQ (printed.size(), labels.size()) << line;
        for (int i = 0; i < labels.size(); ++i)
        {
            const auto& label = labels[i];
            EXPECT_TRUE (printed[i] == label || label.startsWith (printed[i] + " ")) << line << ": step " << i << " is " << label;
            EXPECT_FALSE (printed[i].containsChar (' ')) << line;
        }
    }
}

TEST (StepLabels, EveryModelsResponsePlotLabelsAreItsStepLabels)
{
    for (const auto& model : oro::models::all())
    {
        juce::StringArray every;
        for (const auto& selector : model.layout.selectors)
            every.addArray (model.stepLabels (selector.parameter));
        for (const auto& panel : model.scenes.responsePanels())
            for (const auto& curve : panel.curves)
                // (the curves of a gain, "both +10", "wide -10", are not steps)
                if (! curve.label.empty() && ! juce::String (curve.label).containsAnyOf ("+-"))
                    EXPECT_TRUE (every.contains (curve.label)) << model.name << ": " << curve.label;
    }
}
