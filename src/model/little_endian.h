#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace keelmark {

// Every number in a route file and a clipboard block is stored least
// significant byte first, in as many bytes as the span holds (at most four).
inline void storeLittleEndian(std::span<std::byte> out, std::uint32_t value)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::byte((value >> (8 * i)) & 0xFF);
}

inline std::uint32_t loadLittleEndian(std::span<const std::byte> in)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < in.size(); ++i)
        value |= std::to_integer<std::uint32_t>(in[i]) << (8 * i);
    return value;
}

// Floats travel as their bits, so NaNs and infinities pass unchanged.
inline std::uint32_t floatBits(float value) { return std::bit_cast<std::uint32_t>(value); }
inline float floatFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

}  // namespace keelmark
