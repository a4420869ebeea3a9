/*
 * Loads a picture by asset name from the Qt resources, bitmaps as images and icons as icons; an
 * unknown name, or one of the other kind, gives a null result.
 */
#include "platform/Pictures.h"

#include "model/PictureAssets.h"
#include "platform/Geometry.h"

namespace korvello::platform {

namespace {
QString resourcePath(const PictureAsset& asset)
{
    return QStringLiteral(":/pictures/") + toQString(asset.name) +
           (asset.kind == PictureKind::Icon ? QStringLiteral(".ico") : QStringLiteral(".bmp"));
}
} // namespace

QImage pictureImage(std::string_view name)
{
    const PictureAsset* asset = findPictureAsset(name);
    if (!asset || asset->kind != PictureKind::Bitmap)
        return {};
    // Naming the format spares Qt detecting it.
    return QImage(resourcePath(*asset), "BMP");
}

QIcon pictureIcon(std::string_view name)
{
    const PictureAsset* asset = findPictureAsset(name);
    if (!asset || asset->kind != PictureKind::Icon)
        return {};
    return QIcon(resourcePath(*asset));
}

} // namespace korvello::platform
