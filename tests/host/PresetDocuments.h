#pragma once

// Preset documents the host tests put into a preset folder.

#include <juce_core/juce_core.h>

#include <ProductIdentity.h>

namespace oro::test
{

// A preset of the product that sets only its output level (the stored text,
// "0.20000").
inline juce::String presetWithOutput (const char* product, const char* level)
{
    return juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tolvarPatch version=\"1.0\"><DeviceName>") + product
           + "</DeviceName><Properties deviceProductID=\"com.tolvar." + product
           + "\" deviceVersion=\"" + oro::productRecord::version + "\" presetVersion=\"2.0\"><Value property=\"outputVol\" type=\"number\">" + level
           + "</Value></Properties></tolvarPatch>\n";
}

} // namespace oro::test
