#pragma once

// The main of a test executable: every run gets a fresh temporary HOME, so
// the documents folder (HOME/Documents for JUCE) and the settings of the
// plug-ins under test are never the user's own.

#include "JuceEnvironment.h"

#include <cstdlib>
#include <string>

namespace oro::test
{

inline int runAllTests (int argc, char** argv)
{
    char pattern[] = "/tmp/oro-tests-XXXXXX";
    if (const char* home = mkdtemp (pattern))
    {
        setenv ("HOME", home, 1);
        setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);
    }
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}

} // namespace oro::test
