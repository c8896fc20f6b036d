#pragma once

// What a system-wide install of the plug-ins (the distribution package, or
// `cmake --install` to any prefix) puts beside them below <prefix>/share:
// the factory presets of every model and the user manual. The plug-ins find
// it from where their own module was loaded, so a package in /usr and an
// install in /usr/local or /opt each find their own; a per-user install
// (~/.vst3, ~/.lv2) has none.

#include <juce_core/juce_core.h>

#include <optional>

namespace oro
{

class InstalledContent
{
public:
    // The package's name: <prefix>/share/<name>, <prefix>/share/doc/<name>.
    static constexpr const char* packageName = "oro-ql";
    // How far above a module its prefix may be: bin/, lib/lv2/NAME.lv2/ and
    // lib/vst3/NAME.vst3/Contents/x86_64-linux/ are one, three and five.
    static constexpr int maximumDepth = 6;

    // The content of the install that holds module (a plug-in's shared
    // object or a program), or none.
    static std::optional<InstalledContent> around (const juce::File& module);

    // The content of the install that holds this very module.
    static std::optional<InstalledContent> ofThisModule();

    const juce::File& prefix() const { return root; }
    // <prefix>/share/oro-ql/presets/<product name>
    juce::File factoryPresets (const juce::String& productName) const;
    // <prefix>/share/doc/oro-ql/ORO-QL Manual.pdf
    juce::File manual() const;

private:
    explicit InstalledContent (juce::File prefixFolder) : root (std::move (prefixFolder)) {}

    juce::File root;
};

} // namespace oro
