#pragma once

#include "../EndianSwap.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>

namespace oro
{

// Layout of the old binary records: a preset image per slot (magic, version,
// values), two images in a program block, twelve program blocks in a state
// block. Little-endian; the reader swaps when the host is big-endian.
struct LegacyLayout
{
    int imageSize;               // 84 or 108
    static constexpr int valuesOffset = 36;
    static constexpr int slotOffset = 4;
    static constexpr int pathAOffset = 8;
    static constexpr int pathBOffset = 268;
    static constexpr int pathSize = 260;
    static constexpr int imageAOffset = 528;
    static constexpr int stateHeaderSize = 8;

    int programBlockSize() const { return imageAOffset + 2 * imageSize; }
    int stateBlockSize() const { return stateHeaderSize + 12 * programBlockSize(); }
};

// Bounds-checked little-endian reads from a block of bytes.
class LegacyReader
{
public:
    LegacyReader (const void* data, std::size_t size, bool swapBytes)
        : bytes (static_cast<const std::uint8_t*> (data)), length (size), swap (swapBytes) {}

    bool has (std::size_t offset, std::size_t count) const { return bytes != nullptr && offset <= length && count <= length - offset; }

    std::uint16_t word16 (std::size_t offset) const
    {
        if (! has (offset, 2))
            return 0;
        return (std::uint16_t) (bytes[offset] | (bytes[offset + 1] << 8));
    }

    std::uint32_t word32 (std::size_t offset) const
    {
        if (! has (offset, 4))
            return 0;
        std::uint32_t v;
        std::memcpy (&v, bytes + offset, 4);
        return swap ? EndianSwap::swap32 (v) : v;
    }

    float float32 (std::size_t offset) const
    {
        const auto bits = word32 (offset);
        float v;
        std::memcpy (&v, &bits, 4);
        return v;
    }

    // 8-bit text up to its first zero byte, within size bytes. UTF-8 when it
    // is valid UTF-8, otherwise each byte as one character.
    juce::String text (std::size_t offset, std::size_t size) const
    {
        if (! has (offset, size))
            return {};
        const auto* start = reinterpret_cast<const char*> (bytes + offset);
        const auto count = (std::size_t) (std::find (start, start + size, '\0') - start);
        if (juce::CharPointer_UTF8::isValidString (start, (int) count))
            return juce::String::fromUTF8 (start, (int) count);
        juce::String result;
        for (std::size_t i = 0; i < count; ++i)
            result += juce::String::charToString ((juce::juce_wchar) (std::uint8_t) start[i]);
        return result;
    }

    const std::uint8_t* data() const { return bytes; }

private:
    const std::uint8_t* bytes;
    std::size_t length;
    bool swap;
};

} // namespace oro
