#include "DesktopIcons.h"

#include "Artwork.h"
#include "IcoWriter.h"
#include "Icon.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>
#include <stdexcept>
#include <string>

namespace korvello::artwork {

namespace {

// Samples per axis in each pixel: 8 gives coverage in 64ths, smooth enough
// for a 256-pixel edge and still quick (4 million samples at 256 px).
constexpr int kSamples = 8;

std::map<int, QImage> windowIconImages()
{
    const PictureAsset* asset = findPictureAsset("MainWindowIcon");
    QByteArray bytes = drawAssetFile(*asset);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    std::map<int, QImage> images;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index))
            break;
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (!image.isNull())
            images[image.width()] = image;
    }
    if (images.size() != 2 || !images.contains(16) || !images.contains(32))
        throw std::runtime_error("cannot read the 16 and 32 pixel images back from MainWindowIcon: "
                                 + reader.errorString().toStdString());
    return images;
}

} // namespace

QImage drawLargeIcon(int size)
{
    // The design's disc, 15.5 design pixels in radius, becomes the image's
    // inscribed circle: unlike the window icon, no column is left over, so
    // the disc sits in the middle of the theme's square.
    const double toDesign = kIconDesignRadius / (size / 2.0);
    const double discRadiusSquared = kIconDesignRadius * kIconDesignRadius;

    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int onDisc = 0;
            int onBlade = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double dx = (x + (sx + 0.5) / kSamples) * toDesign - kIconDesignRadius;
                    const double dy = (y + (sy + 0.5) / kSamples) * toDesign - kIconDesignRadius;
                    if (dx * dx + dy * dy > discRadiusSquared)
                        continue;
                    ++onDisc;
                    onBlade += insideIconBlade(dx + kIconDesignCentre, dy + kIconDesignCentre);
                }
            // The disc's share sets the opacity; the blades' share of the
            // disc mixes yellow into black.
            const int yellow = onDisc ? int(std::lround(255.0 * onBlade / onDisc)) : 0;
            const int alpha = int(std::lround(255.0 * onDisc / (kSamples * kSamples)));
            image.setPixel(x, y, qRgba(yellow, yellow, 0, alpha));
        }
    return image;
}

std::map<int, QImage> drawDesktopIcons()
{
    std::map<int, QImage> icons = windowIconImages();
    for (const int size : kDesktopIconSizes)
        if (!icons.contains(size))
            icons[size] = drawLargeIcon(size);
    return icons;
}

QByteArray programIconFile()
{
    std::map<int, QImage> icons = drawDesktopIcons();
    QList<QImage> images;
    for (const int size : kProgramIconSizes)
        images.append(icons.contains(size) ? icons[size] : drawLargeIcon(size));
    return pngIcoFile(images);
}

} // namespace korvello::artwork
