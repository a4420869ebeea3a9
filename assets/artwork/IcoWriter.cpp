/*
 * Packs several images into one ICO file, in one of two forms: 16-colour bitmaps with a
 * transparency mask, or embedded PNGs. Either way a 6-byte header and one 16-byte directory entry
 * per image come first, and the image data follows in the same order. The entries hold each
 * image's length and offset, so the lengths must be known before any image data is appended: the
 * bitmap form computes them, the PNG form encodes its images beforehand.
 */
#include "IcoWriter.h"

#include "BmpWriter.h"
#include "ByteOut.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace korvello::artwork {

namespace {

constexpr int kDirectoryEntryBytes = 16;
constexpr int kInfoHeaderBytes = 40;

int imageBytes(const QImage& image)
{
    // Colour rows and mask rows are padded to 4 bytes separately: a 16-pixel row takes 8 + 4
    // bytes, so a 16x16 image takes 192.
    return (bmpRowBytes(image.width(), 4) + bmpRowBytes(image.width(), 1)) * image.height();
}

// Must equal what putImage appends for the same image, since the directory's lengths and offsets
// are built from it.
int storedBytes(const QImage& image)
{
    return kInfoHeaderBytes + int(kIconPalette.size()) * 4 + imageBytes(image);
}

// Colour index of each pixel, -1 for a transparent one.
QList<int> paletteIndices(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QList<int> indices;
    indices.reserve(argb.width() * argb.height());
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            // Only alpha 0 counts as transparent, whatever the colour beneath. The search below
            // compares alpha as well, so a half-transparent shade of a palette colour is refused,
            // not rounded to it.
            if (qAlpha(pixel) == 0) {
                indices.append(-1);
                continue;
            }
            const auto found = std::find(kIconPalette.begin(), kIconPalette.end(), pixel);
            if (found == kIconPalette.end())
                throw std::invalid_argument(
                    "icon pixel " + std::to_string(x) + "," + std::to_string(y) + " of the "
                    + std::to_string(argb.width()) + "x" + std::to_string(argb.height())
                    + " image is neither transparent nor a palette colour");
            indices.append(int(found - kIconPalette.begin()));
        }
    return indices;
}

void putImage(QByteArray& out, const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const QList<int> indices = paletteIndices(image);

    // An icon's info header states the colour rows and the mask rows together,
    // hence the doubled height.
    putInfoHeader(out, width, 2 * height, 4, imageBytes(image), 0);
    for (QRgb colour : kIconPalette) {
        putU8(out, qBlue(colour));
        putU8(out, qGreen(colour));
        putU8(out, qRed(colour));
        putU8(out, 0);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(bmpRowBytes(width, 4), '\0');
        for (int x = 0; x < width; ++x) {
            // Transparent pixels, -1 in the list, are stored as index 0; a negative value would
            // set bits in the neighbour's half of the byte too.
            const int index = std::max(indices[y * width + x], 0);
            // Two pixels share a byte, the left one in the high half: indices 3 and 10 give 0x3A.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
    // The mask follows the colour rows, also bottom-up, with a 1 bit for each transparent pixel: x
    // = 9 is bit 0x40 of byte 1.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(bmpRowBytes(width, 1), '\0');
        for (int x = 0; x < width; ++x)
            if (indices[y * width + x] < 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
}

} // namespace

QByteArray icoFile(const QList<QImage>& images)
{
    // The directory keeps each side in a single byte, and this form writes it unconverted, so 256
    // would not fit.
    for (const QImage& image : images)
        if (image.width() < 1 || image.width() > 255 || image.height() < 1 || image.height() > 255)
            throw std::invalid_argument("icon images must be 1 to 255 pixels on each side");

    QByteArray out;
    putU16(out, 0); // reserved
    putU16(out, 1); // type: icon
    putU16(out, static_cast<std::uint16_t>(images.size()));

    // Image data begins right after the directory: with two images the first one lies at 6 + 2 *
    // 16 = 38.
    int offset = 6 + kDirectoryEntryBytes * int(images.size());
    for (const QImage& image : images) {
        putU8(out, static_cast<std::uint8_t>(image.width()));
        putU8(out, static_cast<std::uint8_t>(image.height()));
        putU8(out, 16); // colour count
        putU8(out, 0);  // reserved
        putU16(out, 0); // planes: left to the image's own header
        putU16(out, 0); // bits per pixel: likewise
        putU32(out, static_cast<std::uint32_t>(storedBytes(image)));
        putU32(out, static_cast<std::uint32_t>(offset));
        offset += storedBytes(image);
    }
    // The order has to match the loop above, which added up the offsets image by image.
    for (const QImage& image : images)
        putImage(out, image);
    return out;
}

QByteArray pngIcoFile(const QList<QImage>& images)
{
    // Compressed lengths cannot be computed from the image size, so every PNG is encoded before
    // the directory is written.
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        if (image.width() < 1 || image.width() > 256 || image.height() < 1 || image.height() > 256)
            throw std::invalid_argument("icon images must be 1 to 256 pixels on each side");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, "png").write(image.convertToFormat(QImage::Format_ARGB32)))
            throw std::runtime_error("cannot encode an icon image as PNG");
        pngs.append(png);
    }

    QByteArray out;
    putU16(out, 0); // reserved
    putU16(out, 1); // type: icon
    putU16(out, static_cast<std::uint16_t>(images.size()));
    int offset = 6 + kDirectoryEntryBytes * int(images.size());
    for (int i = 0; i < images.size(); ++i) {
        // 256 is written as 0.
        putU8(out, static_cast<std::uint8_t>(images[i].width() % 256));
        putU8(out, static_cast<std::uint8_t>(images[i].height() % 256));
        putU8(out, 0); // colour count: more than a palette
        putU8(out, 0); // reserved
        putU16(out, 1);  // planes
        putU16(out, 32); // bits per pixel
        putU32(out, static_cast<std::uint32_t>(pngs[i].size()));
        putU32(out, static_cast<std::uint32_t>(offset));
        offset += int(pngs[i].size());
    }
    // Appended without gaps and in directory order, as the offsets assume.
    for (const QByteArray& png : pngs)
        out.append(png);
    return out;
}

} // namespace korvello::artwork
