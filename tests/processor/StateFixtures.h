/*
 * Builds the old binary records in a zero-filled buffer, so that the tests have input made without
 * the converters they check. A caller sizes the buffer with the size functions, then has program
 * blocks or images written at chosen offsets. A program block contains two images, and all numbers
 * go through the little-endian writers. The caller must keep every offset and length inside the
 * buffer.
 */
#pragma once

// Byte-by-byte builders of the old binary records, written from their
// layout tables: offsets, magic, little-endian words and floats.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace oro::test
{

struct LegacyModel
{
    const char* magic;
    int numParameters;
    int imageSize;
};

// With 52-byte images a program block takes 528 + 104 = 632 bytes and a whole state 8 + 12 * 632 =
// 7592.
inline int programBlockSize (const LegacyModel& m) { return 528 + 2 * m.imageSize; }
inline int stateBlockSize (const LegacyModel& m) { return 8 + 12 * programBlockSize (m); }

class Bytes
{
public:
    explicit Bytes (int size) : data ((size_t) size, 0) {}

    void u16 (int offset, std::uint16_t v)
    {
        data[(size_t) offset] = (std::uint8_t) (v & 0xff);
        data[(size_t) offset + 1] = (std::uint8_t) (v >> 8);
    }
    void u32 (int offset, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data[(size_t) (offset + i)] = (std::uint8_t) ((v >> (8 * i)) & 0xff);
    }
    void f32 (int offset, float v)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &v, 4);
        u32 (offset, bits);
    }
    // Writes no terminator; the zeros already in the buffer end the text.
    void text (int offset, const std::string& s) { std::memcpy (data.data() + offset, s.data(), s.size()); }

    std::vector<std::uint8_t> data;
};

// A preset image at offset: magic, zero, version 1, 28 unread bytes, values.
inline void writeImage (Bytes& b, int offset, const std::vector<float>& values, const LegacyModel& m)
{
    b.text (offset, m.magic);
    b.u16 (offset + 6, 1);
    for (size_t i = 0; i < values.size(); ++i)
        b.f32 (offset + 36 + 4 * (int) i, values[i]);
}

inline Bytes presetImage (const std::vector<float>& values, const LegacyModel& m)
{
    Bytes b (m.imageSize);
    writeImage (b, 0, values, m);
    return b;
}

inline void writeProgramBlock (Bytes& b, int offset, std::int32_t slot, const std::string& pathA, const std::string& pathB,
                               const std::vector<float>& a, const std::vector<float>& bValues, const LegacyModel& m)
{
    b.u16 (offset, 1);
    b.u32 (offset + 4, (std::uint32_t) slot);
    // Each path has 260 bytes up to the next field.
    b.text (offset + 8, pathA);
    b.text (offset + 268, pathB);
    writeImage (b, offset + 528, a, m);
    writeImage (b, offset + 528 + m.imageSize, bValues, m);
}

} // namespace oro::test
