#pragma once
// Windows BMP files written byte by byte, so that every header field holds
// exactly the value the program's pictures promise (Qt's own writer fills some
// fields differently).

#include <QByteArray>
#include <QImage>

namespace korvello::artwork {

// A 24-bit BMP of `image`: 14-byte file header, 40-byte info header, pixel
// array at offset 54, rows bottom-up, each pixel blue-green-red, each row
// filled with zero bytes to a multiple of 4. Resolution 0, colours used 0.
QByteArray bmpFile24(const QImage& image);

// A 1-bit BMP of `image`: the same headers, a two-entry colour table (black,
// white), pixel array at offset 62. A pixel whose colour is light (grey level
// 128 or more) becomes bit 1, white paper; any other becomes bit 0, black ink.
// The leftmost pixel of a byte is its most significant bit.
QByteArray bmpFile1(const QImage& image);

// Bytes in one stored row: width times bits per pixel, rounded up to 4 bytes.
constexpr int bmpRowBytes(int width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

} // namespace korvello::artwork
