// A small LV2 host on lilv, the library LV2 hosts such as Ardour and Carla
// build on: loads one plug-in from its bundle, sends it parameter values as
// patch:Set messages on its control port, runs it on silence while its
// rotary switches walk, then writes what a fixed burst of noise becomes.
// The comparison repeats exactly this history with the VST3 module: 1 block
// with the values, 8 blocks, 30 blocks 40 ms apart, 8 blocks of noise.
//
//   oro_lv2_render BUNDLE URI RATE OUTPUT.raw [NAME=VALUE...]
//
// OUTPUT holds 32-bit floats: 8 blocks of 512 frames, left then right per
// block. The noise is the same xorshift sequence the VST3
// side of a comparison generates.

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/urid/urid.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int blockSize = 512;
constexpr int noiseBlocks = 8;

struct UridMap
{
    std::map<std::string, LV2_URID> ids;
    std::vector<std::string> names { "" };

    static LV2_URID map (LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& self = *static_cast<UridMap*> (handle);
        const auto found = self.ids.find (uri);
        if (found != self.ids.end())
            return found->second;
        self.names.push_back (uri);
        return self.ids[uri] = (LV2_URID) (self.names.size() - 1);
    }

    static const char* unmap (LV2_URID_Unmap_Handle handle, LV2_URID id)
    {
        auto& self = *static_cast<UridMap*> (handle);
        return id < self.names.size() ? self.names[id].c_str() : nullptr;
    }
};

// The same noise as the test's VST3 side: xorshift32, scaled to +-0.25.
struct Noise
{
    std::uint32_t state = 2463534242u;
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (float) ((double) state / 4294967296.0 * 0.5 - 0.25);
    }
};

struct AtomBuffer
{
    std::vector<std::uint64_t> storage = std::vector<std::uint64_t> (8192);
    LV2_Atom_Sequence* sequence() { return reinterpret_cast<LV2_Atom_Sequence*> (storage.data()); }
    std::uint32_t capacity() const { return (std::uint32_t) (storage.size() * sizeof (std::uint64_t)); }
};
} // namespace

int main (int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf (stderr, "usage: oro_lv2_render BUNDLE URI RATE OUTPUT.raw [NAME=VALUE...]\n");
        return 2;
    }
    const std::string bundle = std::string (argv[1]) + "/";
    const std::string uri = argv[2];
    const double rate = std::atof (argv[3]);

    LilvWorld* world = lilv_world_new();
    LilvNode* bundleNode = lilv_new_file_uri (world, nullptr, bundle.c_str());
    lilv_world_load_bundle (world, bundleNode);
    LilvNode* uriNode = lilv_new_uri (world, uri.c_str());
    const LilvPlugin* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uriNode);
    if (plugin == nullptr)
    {
        std::fprintf (stderr, "no plug-in %s in %s\n", uri.c_str(), bundle.c_str());
        return 1;
    }

    UridMap urids;
    LV2_URID_Map map { &urids, &UridMap::map };
    LV2_URID_Unmap unmap { &urids, &UridMap::unmap };
    const std::int32_t maxBlock = blockSize, minBlock = 1;
    const float sampleRate = (float) rate;
    const LV2_URID atomInt = map.map (map.handle, LV2_ATOM__Int), atomFloat = map.map (map.handle, LV2_ATOM__Float);
    LV2_Options_Option options[] = {
        { LV2_OPTIONS_INSTANCE, 0, map.map (map.handle, LV2_BUF_SIZE__maxBlockLength), sizeof (maxBlock), atomInt, &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, map.map (map.handle, LV2_BUF_SIZE__minBlockLength), sizeof (minBlock), atomInt, &minBlock },
        { LV2_OPTIONS_INSTANCE, 0, map.map (map.handle, "http://lv2plug.in/ns/ext/parameters#sampleRate"), sizeof (sampleRate), atomFloat, &sampleRate },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    LV2_Feature mapFeature { LV2_URID__map, &map }, unmapFeature { LV2_URID__unmap, &unmap }, optionsFeature { LV2_OPTIONS__options, options },
        boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[] = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    LilvInstance* instance = lilv_plugin_instantiate (plugin, rate, features);
    if (instance == nullptr)
    {
        std::fprintf (stderr, "cannot instantiate %s\n", uri.c_str());
        return 1;
    }

    // Ports: audio in and out, the atom control port (in) and its output,
    // and the control values (enabled on, not free-wheeling).
    LilvNode* audioClass = lilv_new_uri (world, LV2_CORE__AudioPort);
    LilvNode* controlClass = lilv_new_uri (world, LV2_CORE__ControlPort);
    LilvNode* atomClass = lilv_new_uri (world, LV2_ATOM__AtomPort);
    LilvNode* inputClass = lilv_new_uri (world, LV2_CORE__InputPort);
    const std::uint32_t numPorts = lilv_plugin_get_num_ports (plugin);
    std::vector<std::vector<float>> audioIn, audioOut;
    std::vector<float> controls (numPorts, 0.0f);
    AtomBuffer atomIn, atomOut;
    std::vector<float*> inputs, outputs;
    audioIn.reserve (numPorts);
    audioOut.reserve (numPorts);
    for (std::uint32_t i = 0; i < numPorts; ++i)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index (plugin, i);
        const bool isInput = lilv_port_is_a (plugin, port, inputClass);
        const std::string symbol = lilv_node_as_string (lilv_port_get_symbol (plugin, port));
        if (lilv_port_is_a (plugin, port, audioClass))
        {
            auto& list = isInput ? audioIn : audioOut;
            list.emplace_back (blockSize, 0.0f);
            (isInput ? inputs : outputs).push_back (list.back().data());
            lilv_instance_connect_port (instance, i, list.back().data());
        }
        else if (lilv_port_is_a (plugin, port, atomClass))
        {
            lilv_instance_connect_port (instance, i, isInput ? atomIn.sequence() : atomOut.sequence());
        }
        else if (lilv_port_is_a (plugin, port, controlClass))
        {
            controls[i] = symbol == "enabled" ? 1.0f : 0.0f;
            lilv_instance_connect_port (instance, i, &controls[i]);
        }
        else
        {
            lilv_instance_connect_port (instance, i, nullptr);
        }
    }

    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &map);
    const LV2_URID patchSet = map.map (map.handle, LV2_PATCH__Set), patchProperty = map.map (map.handle, LV2_PATCH__property),
                   patchValue = map.map (map.handle, LV2_PATCH__value), sequenceType = map.map (map.handle, LV2_ATOM__Sequence),
                   chunkType = map.map (map.handle, LV2_ATOM__Chunk);

    // One block: the given parameter changes (if any) on the control port.
    const auto run = [&] (const std::vector<std::pair<std::string, float>>& changes) {
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<std::uint8_t*> (atomIn.sequence()), atomIn.capacity());
        LV2_Atom_Forge_Frame sequenceFrame;
        lv2_atom_forge_sequence_head (&forge, &sequenceFrame, 0);
        for (const auto& [name, value] : changes)
        {
            lv2_atom_forge_frame_time (&forge, 0);
            LV2_Atom_Forge_Frame objectFrame;
            lv2_atom_forge_object (&forge, &objectFrame, 0, patchSet);
            lv2_atom_forge_key (&forge, patchProperty);
            lv2_atom_forge_urid (&forge, map.map (map.handle, (uri + ":" + name).c_str()));
            lv2_atom_forge_key (&forge, patchValue);
            lv2_atom_forge_float (&forge, value);
            lv2_atom_forge_pop (&forge, &objectFrame);
        }
        lv2_atom_forge_pop (&forge, &sequenceFrame);
        atomIn.sequence()->atom.type = sequenceType;
        atomOut.sequence()->atom.type = chunkType;
        atomOut.sequence()->atom.size = atomOut.capacity() - (std::uint32_t) sizeof (LV2_Atom);
        lilv_instance_run (instance, blockSize);
    };

    std::vector<std::pair<std::string, float>> settings;
    for (int i = 5; i < argc; ++i)
    {
        const std::string setting = argv[i];
        const auto equals = setting.find ('=');
        settings.push_back ({ setting.substr (0, equals), std::stof (setting.substr (equals + 1)) });
    }

    lilv_instance_activate (instance);
    run (settings);
    for (int i = 0; i < 8; ++i)
        run ({});
    // The rotary switches walk one position per 50 ms on the plug-in's timer;
    // the blocks between hand the designs over.
    for (int i = 0; i < 30; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (40));
        run ({});
    }

    Noise noise;
    std::vector<float> out;
    for (int b = 0; b < noiseBlocks; ++b)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const float x = noise.next();
            for (auto* in : inputs)
                in[i] = x;
        }
        run ({});
        for (auto* o : outputs)
            out.insert (out.end(), o, o + blockSize);
    }
    lilv_instance_deactivate (instance);
    lilv_instance_free (instance);

    FILE* file = std::fopen (argv[4], "wb");
    if (file == nullptr || std::fwrite (out.data(), sizeof (float), out.size(), file) != out.size())
        return 1;
    std::fclose (file);

    for (auto* node : { bundleNode, uriNode, audioClass, controlClass, atomClass, inputClass })
        lilv_node_free (node);
    lilv_world_free (world);
    return 0;
}
