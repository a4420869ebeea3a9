#pragma once
// Little-endian field writers shared by the BMP and ICO writers.

#include <QByteArray>
#include <cstdint>

namespace korvello::artwork {

inline void putU8(QByteArray& out, std::uint8_t value)
{
    out.append(static_cast<char>(value));
}

inline void putU16(QByteArray& out, std::uint16_t value)
{
    putU8(out, value & 0xFF);
    putU8(out, value >> 8);
}

inline void putU32(QByteArray& out, std::uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// The 40-byte BITMAPINFOHEADER. Resolution is always 0: the pictures carry no
// physical size.
inline void putInfoHeader(QByteArray& out, int width, int height, int bitsPerPixel,
                          std::uint32_t imageBytes, std::uint32_t coloursUsed)
{
    putU32(out, 40);
    putU32(out, static_cast<std::uint32_t>(width));
    putU32(out, static_cast<std::uint32_t>(height)); // positive: rows bottom-up
    putU16(out, 1);                                  // planes
    putU16(out, static_cast<std::uint16_t>(bitsPerPixel));
    putU32(out, 0);                                  // no compression
    putU32(out, imageBytes);
    putU32(out, 0);                                  // horizontal pixels per metre
    putU32(out, 0);                                  // vertical pixels per metre
    putU32(out, coloursUsed);
    putU32(out, coloursUsed);                        // important colours
}

} // namespace korvello::artwork
