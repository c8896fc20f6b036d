#pragma once

// What a system-wide install of the plug-ins (the distribution package, or
// `cmake --install` to any prefix) puts beside them below <prefix>/share:
// the factory presets of every model and the user manual. The plug-ins find
// it from the real place of their own module, so a package in /usr and an
// install in /usr/local or /opt each find their own; a per-user install
// (~/.vst3, ~/.lv2) has none. Only an install's own layout is accepted, and
// only a copy that nobody but root or the user could have written.

#include <ProductIdentity.h>

#include <juce_core/juce_core.h>

#include <optional>

#include <sys/stat.h>

namespace oro
{

class InstalledContent
{
public:
    // The package's name: <prefix>/share/<name>, <prefix>/share/doc/<name>.
    static constexpr const char* packageName = productRecord::packageName;

    // The content of the install that holds module, a real path (no link in
    // it): found only where module sits exactly as an install puts it,
    //   <prefix>/bin/NAME
    //   <prefix>/lib/vst3/NAME.vst3/Contents/<arch>-linux/NAME.so
    //   <prefix>/lib/lv2/NAME.lv2/<library>.so
    // and <prefix>/share/oro-ql is a trusted folder.
    static std::optional<InstalledContent> around (const juce::File& module);

    // The content of the install that holds this very module.
    static std::optional<InstalledContent> ofThisModule();

    // The real path of the file that holds this code: the shared object of a
    // plug-in as its host loaded it, or the program's own file (however the
    // program was started: by name through PATH, by a link, by a path), with
    // every link resolved.
    static std::optional<juce::File> thisModuleFile();

    // Whether an entry of an installed copy may be trusted: owned by root or
    // by this user, and writable by nobody else.
    static bool isTrusted (const struct stat& info);
    // A folder itself (not a link to one) that may be trusted.
    static bool isTrustedFolder (const juce::File& folder);

    const juce::File& prefix() const { return root; }
    // <prefix>/share/oro-ql/presets/<product name>
    juce::File factoryPresets (const juce::String& productName) const;
    // <prefix>/share/doc/oro-ql/ORO-QL Manual.pdf, where its folder is trusted.
    std::optional<juce::File> manual() const;

private:
    explicit InstalledContent (juce::File prefixFolder) : root (std::move (prefixFolder)) {}

    juce::File root;
};

} // namespace oro
