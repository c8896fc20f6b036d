#pragma once

#include <cstdint>

namespace oro
{

// Byte-order reversal used by the readers of the old binary formats, which
// were written little-endian.
class EndianSwap
{
public:
    static std::uint32_t swap32 (std::uint32_t v) noexcept
    {
        return ((v & 0xffu) << 24) | ((v & 0xff00u) << 8) | ((v >> 8) & 0xff00u) | (v >> 24);
    }

    static std::uint16_t swap16 (std::uint16_t v) noexcept
    {
        return (std::uint16_t) (((v & 0xffu) << 8) | (v >> 8));
    }

    static bool hostIsBigEndian() noexcept
    {
        const std::uint16_t probe = 1;
        return *reinterpret_cast<const unsigned char*> (&probe) == 0;
    }
};

} // namespace oro
