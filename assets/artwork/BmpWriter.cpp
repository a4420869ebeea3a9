/*
 * Encodes an image in memory as an uncompressed BMP: file header, info header, a colour table for
 * 1-bit pictures, then the rows from the bottom up. The headers come first and state the sizes, so
 * both writers compute these beforehand, and the bytes appended afterwards must add up to them.
 */
#include "BmpWriter.h"

#include "ByteOut.h"

namespace korvello::artwork {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

void putFileHeader(QByteArray& out, std::uint32_t fileBytes, std::uint32_t pixelOffset)
{
    out.append("BM", 2);
    putU32(out, fileBytes);
    putU16(out, 0);
    putU16(out, 0);
    putU32(out, pixelOffset);
}

} // namespace

QByteArray bmpFile24(const QImage& image)
{
    // The cast of each scan line to QRgb below relies on this 32-bit format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const int rowBytes = bmpRowBytes(width, 24);
    const int imageBytes = rowBytes * height;
    const int offset = kFileHeaderBytes + kInfoHeaderBytes;

    QByteArray out;
    out.reserve(offset + imageBytes);
    putFileHeader(out, offset + imageBytes, offset);
    putInfoHeader(out, width, height, 24, imageBytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            putU8(out, qBlue(line[x]));
            putU8(out, qGreen(line[x]));
            putU8(out, qRed(line[x]));
        }
        // Padding up to rowBytes: a row 123 pixels wide has 369 colour bytes and gets 3 zeros,
        // making 372.
        out.append(rowBytes - width * 3, '\0');
    }
    return out;
}

QByteArray bmpFile1(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const int rowBytes = bmpRowBytes(width, 1);
    const int imageBytes = rowBytes * height;
    const int offset = kFileHeaderBytes + kInfoHeaderBytes + 2 * 4;

    QByteArray out;
    out.reserve(offset + imageBytes);
    putFileHeader(out, offset + imageBytes, offset);
    putInfoHeader(out, width, height, 1, imageBytes, 2);
    putU32(out, 0x00000000); // entry 0: black, stored blue, green, red, 0
    putU32(out, 0x00FFFFFF); // entry 1: white
    for (int y = height - 1; y >= 0; --y) {
        // Starting from zeros, only light pixels need setting, and the padding stays 0. Pixel x =
        // 10 is bit 0x20 of byte 1.
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x)
            if (qGray(image.pixel(x, y)) >= 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

} // namespace korvello::artwork
