// Writes a model's factory presets from its table as preset documents, the
// same documents the plug-in saves.
//
//   oro_qlN_factory_presets TABLE OUTPUT_FOLDER
//   oro_qlN_factory_presets --preset-folder    (prints where the plug-in looks)

#include "PresetTable.h"

#if ORO_MODEL == 7
 #include <processor/ql7/Oro_ql7AudioProcessor.h>
using Processor = Oro_ql7AudioProcessor;
#else
 #include <processor/ql3/Oro_ql3AudioProcessor.h>
using Processor = Oro_ql3AudioProcessor;
#endif

#include <cstdio>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Processor processor;
    if (argc == 2 && juce::String (argv[1]) == "--preset-folder")
    {
        std::printf ("%s\n", processor.getPresetFolder().getFullPathName().toRawUTF8());
        return 0;
    }
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s TABLE OUTPUT_FOLDER | --preset-folder\n", argv[0]);
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto presets = oro::factory::readTable (cwd.getChildFile (argv[1]));
    const auto folder = cwd.getChildFile (argv[2]);
    folder.deleteRecursively();
    for (const auto& preset : presets)
    {
        juce::String problem;
        if (! oro::factory::apply (processor, preset, problem))
        {
            std::fprintf (stderr, "%s\n", problem.toRawUTF8());
            return 1;
        }
        const auto file = folder.getChildFile (preset.path + Processor::presetExtension());
        if (! file.getParentDirectory().createDirectory()
            || ! file.replaceWithText (processor.createPatchDocument (oro::DocumentMode::preset)->toString()))
            return 1;
    }
    std::printf ("%d presets in %s\n", (int) presets.size(), folder.getFullPathName().toRawUTF8());
    return 0;
}
