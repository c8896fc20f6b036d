// This plug-in's embedded pictures (the sanitizer trees draw no artwork and
// get none).

#include <dialogs/Pictures.h>

#if ORO_HAS_PICTURES
 #include <OroQL7Pictures.h>
#endif

namespace oro::pictures
{

const char* findResource (const char* resourceName, int& sizeInBytes)
{
#if ORO_HAS_PICTURES
    return OroQL7Pictures::getNamedResource (resourceName, sizeInBytes);
#else
    juce::ignoreUnused (resourceName);
    sizeInBytes = 0;
    return nullptr;
#endif
}

const char* modelPrefix() { return "ql7"; }

} // namespace oro::pictures
