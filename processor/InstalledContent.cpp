/*
 * Finds an install's shared files by working back from the address of its own code. The loader's
 * list of mapped segments gives the module's file, its links are resolved, and the folder names
 * above it must match one of three layouts to give the prefix. An object is made only once the
 * package's share folder has passed the owner and mode check. Where a step finds nothing, the ones
 * after it give nothing either.
 */
#include "InstalledContent.h"

#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace oro
{

namespace
{
    // The prefix of an install whose layout holds module at its exact place.
    std::optional<juce::File> prefixOfLayout (const juce::File& module)
    {
        const auto parent = module.getParentDirectory();
        const auto up = [] (const juce::File& f, int levels) {
            auto folder = f;
            for (int i = 0; i < levels; ++i)
                folder = folder.getParentDirectory();
            return folder;
        };
        const auto named = [] (const juce::File& f, const char* name) { return f.getFileName() == name; };

        // Tested before the extension, as a program has none to go by: /usr/bin/NAME gives /usr.
        if (named (parent, "bin"))
            return parent.getParentDirectory();
        if (! module.hasFileExtension ("so"))
            return std::nullopt;
        // lib/lv2/NAME.lv2/<library>.so
        if (parent.getFileName().endsWith (".lv2") && named (up (parent, 1), "lv2") && named (up (parent, 2), "lib"))
            return up (parent, 3);
        // lib/vst3/NAME.vst3/Contents/<arch>-linux/NAME.so
        const auto bundle = up (parent, 2);
        // For /usr/lib/vst3/A.vst3/Contents/x86_64-linux/A.so the parent is x86_64-linux, two
        // levels up is A.vst3, which must match A.so, and five levels up is /usr.
        if (parent.getFileName().endsWith ("-linux") && named (up (parent, 1), "Contents")
            && bundle.getFileName() == module.getFileNameWithoutExtension() + ".vst3" && named (up (parent, 3), "vst3")
            && named (up (parent, 4), "lib"))
            return up (parent, 5);
        return std::nullopt;
    }
} // namespace

bool InstalledContent::isTrusted (const struct stat& info)
{
    // Mode 0755 passes, while 0775 fails on the group's write bit, whoever the owner is.
    return (info.st_uid == 0 || info.st_uid == ::geteuid()) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool InstalledContent::isTrustedFolder (const juce::File& folder)
{
    struct stat info {};
    // lstat looks at the entry itself, so a link to a folder fails S_ISDIR; a missing folder fails
    // the call.
    return ::lstat (folder.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR (info.st_mode) && isTrusted (info);
}

std::optional<InstalledContent> InstalledContent::around (const juce::File& module)
{
    const auto prefix = prefixOfLayout (module);
    if (! prefix || ! isTrustedFolder (prefix->getChildFile ("share").getChildFile (packageName)))
        return std::nullopt;
    return InstalledContent (*prefix);
}

std::optional<juce::File> InstalledContent::thisModuleFile()
{
    // The loaded object one of whose segments holds this function's code.
    struct Search
    {
        std::uintptr_t address;
        std::string name;
        bool found = false;
    } search { reinterpret_cast<std::uintptr_t> (&InstalledContent::thisModuleFile), {}, false };

    ::dl_iterate_phdr (
        [] (struct dl_phdr_info* info, std::size_t, void* data) -> int {
            auto& s = *static_cast<Search*> (data);
            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                const auto& segment = info->dlpi_phdr[i];
                // Segment addresses are relative to the load base: base 0x10000 with p_vaddr
                // 0x1000 and p_memsz 0x500 covers 0x11000 up to, but not including, 0x11500.
                const auto start = (std::uintptr_t) (info->dlpi_addr + segment.p_vaddr);
                if (segment.p_type == PT_LOAD && s.address >= start && s.address < start + segment.p_memsz)
                {
                    s.name = info->dlpi_name != nullptr ? info->dlpi_name : "";
                    s.found = true;
                    // A value other than zero ends the walk over the loaded objects.
                    return 1;
                }
            }
            return 0;
        },
        &search);
    if (! search.found)
        return std::nullopt;

    // The program itself has no name there (the name it was called by is no
    // path); the kernel knows its file.
    const auto path = search.name.empty() ? std::string ("/proc/self/exe") : search.name;
    char resolved[PATH_MAX];
    // Needed because the layout is judged by folder names, which a link would hide. It fails when
    // the file is no longer at that path.
    if (::realpath (path.c_str(), resolved) == nullptr)
        return std::nullopt;
    return juce::File (juce::CharPointer_UTF8 (resolved));
}

std::optional<InstalledContent> InstalledContent::ofThisModule()
{
    const auto module = thisModuleFile();
    return module ? around (*module) : std::nullopt;
}

juce::File InstalledContent::factoryPresets (const juce::String& productName) const
{
    return root.getChildFile ("share").getChildFile (packageName).getChildFile ("presets").getChildFile (productName);
}

std::optional<juce::File> InstalledContent::manual() const
{
    // Checked here because around looks only at the package's folder directly below share. The PDF
    // itself is not looked up, so the path may name no file.
    const auto folder = root.getChildFile ("share/doc").getChildFile (packageName);
    if (! isTrustedFolder (folder))
        return std::nullopt;
    return folder.getChildFile ("ORO-QL Manual.pdf");
}

} // namespace oro
