#include "Notation.h"

#include "model/PictureAssets.h"

#include <string>

namespace korvello::artwork {

// FIXME: blank paper until the notation is drawn.
QImage drawPatternNotation(int number)
{
    const auto* asset = findPictureAsset("Pattern" + std::to_string(number) + "Notation");
    QImage image(asset->width, asset->height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    return image;
}

} // namespace korvello::artwork
