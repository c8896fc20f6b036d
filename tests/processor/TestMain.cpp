#include "../common/JuceEnvironment.h"

#include <cstdlib>
#include <string>

int main (int argc, char** argv)
{
    // Never the user's own files: the documents folder (HOME/Documents for
    // JUCE) lives in a fresh temporary directory for the whole run.
    char pattern[] = "/tmp/oro-tests-XXXXXX";
    if (const char* home = mkdtemp (pattern))
    {
        setenv ("HOME", home, 1);
        setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);
    }

    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new oro::test::JuceEnvironment());
    return RUN_ALL_TESTS();
}
