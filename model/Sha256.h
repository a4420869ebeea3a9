#pragma once
// SHA-256 (FIPS 180-4), for checking a file fetched at run time against the
// digest the build wrote for it: the browser edition's pictures, fonts and
// icons come from a server that may send anything.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace korvello {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::span<const std::byte> bytes);

} // namespace korvello
