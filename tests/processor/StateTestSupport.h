#pragma once

// What the state suites share: the model under test's stored forms and
// documents, and preset files in a temporary documents folder.

#include "ModelUnderTest.h"

#include <AllModelFacts.h>

#include <ProductIdentity.h>
#include "StateFixtures.h"
#include "../common/UiTest.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace oro::test;

namespace oro::test::state
{
inline const juce::String productId = juce::String ("com.tolvar.") + modelFacts().name;
// Another model's, which this one refuses.
inline const juce::String otherProductId = [] {
    for (const auto* other : allModelFacts())
        if (juce::String (other->id) != modelFacts().id)
            return juce::String ("com.tolvar.") + other->name;
    return juce::String ("com.tolvar.another-model");
}();
inline const char* const extension = modelFacts().extension;
const int numParameters = (int) expectedParameters().size();
// A stored 0.49 on the mid switch, quantised down to its position.
const float bandSelectorFrom049 = modelFacts().bandSelectorFrom049;

inline std::vector<float> defaults()
{
    std::vector<float> v;
    for (const auto& p : expectedParameters())
        v.push_back (p.defaultValue);
    return v;
}

// Values in the old convention: "bypass" stored as bypassed (0.0 = processing).
inline std::vector<float> legacyDefaults()
{
    auto v = defaults();
    v[0] = 0.0f;
    return v;
}

inline juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Tolvar/Presets")
        .getChildFile (modelFacts().name);
}

inline juce::File writePresetFile (const juce::String& name, const void* data, size_t size)
{
    auto file = presetFolder().getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
    return file;
}

inline juce::File writePresetFile (const juce::String& name, const juce::String& text)
{
    return writePresetFile (name, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// A preset document written by hand; values as (property, type, text).
inline juce::String presetDocument (const juce::String& propertiesAttributes, const std::vector<std::array<const char*, 3>>& values)
{
    juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tolvarPatch version=\"1.0\"><DeviceName>X</DeviceName><Properties "
                      + propertiesAttributes + ">";
    for (const auto& v : values)
        text << "<Value property=\"" << v[0] << "\" type=\"" << v[1] << "\">" << v[2] << "</Value>";
    return text + "</Properties></tolvarPatch>";
}

inline juce::String standardAttributes (const char* product = nullptr, const char* version = "2.0")
{
    return juce::String ("deviceProductID=\"") + (product ? product : productId.toRawUTF8()) + "\" deviceVersion=\"" + oro::productRecord::version + "\" presetVersion=\"" + version + "\"";
}

inline void expectValues (Processor& p, const std::vector<float>& expected)
{
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (p.getParameter (i), expected[(size_t) i]) << p.getParameterName (i);
}
} // namespace oro::test::state

