#include "InstalledContent.h"

namespace oro
{

std::optional<InstalledContent> InstalledContent::around (const juce::File& module)
{
    auto folder = module.getParentDirectory();
    for (int depth = 0; depth < maximumDepth && folder != folder.getParentDirectory(); ++depth, folder = folder.getParentDirectory())
        if (folder.getChildFile ("share").getChildFile (packageName).isDirectory())
            return InstalledContent (folder);
    return std::nullopt;
}

std::optional<InstalledContent> InstalledContent::ofThisModule()
{
    // The framework finds the shared object (or program) that holds its own
    // code, which is this plug-in's: JUCE is linked into each module.
    return around (juce::File::getSpecialLocation (juce::File::currentExecutableFile));
}

juce::File InstalledContent::factoryPresets (const juce::String& productName) const
{
    return root.getChildFile ("share").getChildFile (packageName).getChildFile ("presets").getChildFile (productName);
}

juce::File InstalledContent::manual() const
{
    return root.getChildFile ("share/doc").getChildFile (packageName).getChildFile ("ORO-QL Manual.pdf");
}

} // namespace oro
