#include "platform/qt/Pictures.h"

#include "platform/qt/PictureResources.h"
#include "model/PictureAssets.h"

namespace korvello::platform {

QImage pictureImage(std::string_view name)
{
    const PictureAsset* asset = findPictureAsset(name);
    if (!asset || asset->kind != PictureKind::Bitmap)
        return {};
    return QImage(pictureResourcePath(name), "BMP");
}

QIcon pictureIcon(std::string_view name)
{
    const PictureAsset* asset = findPictureAsset(name);
    if (!asset || asset->kind != PictureKind::Icon)
        return {};
    return QIcon(pictureResourcePath(name));
}

} // namespace korvello::platform
