/*
 * Maps a picture's name to its Qt resource path; the picture table decides whether the name exists
 * and which extension it gets.
 */
#include "platform/qt/PictureResources.h"

#include "model/PictureAssets.h"

namespace korvello {

QString pictureResourcePath(std::string_view name)
{
    const PictureAsset* asset = findPictureAsset(name);
    if (!asset)
        return {};
    return QStringLiteral(":/pictures/") + QString::fromLatin1(name.data(), qsizetype(name.size()))
        + (asset->kind == PictureKind::Icon ? QStringLiteral(".ico") : QStringLiteral(".bmp"));
}

} // namespace korvello
