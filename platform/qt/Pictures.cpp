/*
 * Looks a name up in the picture table, then decodes its embedded bitmap or wraps its icon file.
 * The whole-picture call only finds the size and passes a full rectangle to the part call, which
 * fetches the file again. Names of the wrong kind give empty results.
 */
#include "platform/qt/Pictures.h"

#include "model/Bitmap.h"
#include "model/PictureAssets.h"
#include "platform/qt/PictureResources.h"

#include <QResource>

namespace korvello::platform {

namespace {

// The embedded file's bytes: where the executable holds them, unless the
// resource compiler packed them.
QByteArray bitmapFile(std::string_view name)
{
    const PictureAsset* asset = findPictureAsset(name);
    if (!asset || asset->kind != PictureKind::Bitmap)
        return {};
    return QResource(pictureResourcePath(name)).uncompressedData();
}

// The span borrows the array's bytes, so callers keep the array in a local while decoding.
std::span<const std::byte> bytesOf(const QByteArray& file)
{
    return std::as_bytes(std::span(file.constData(), std::size_t(file.size())));
}

} // namespace

QImage pictureImage(std::string_view name)
{
    const QByteArray file = bitmapFile(name);
    const auto size = bitmapSize(bytesOf(file));
    return size ? pictureImage(name, Rect{0, 0, size->width, size->height}) : QImage();
}

QImage pictureImage(std::string_view name, const Rect& part)
{
    const QByteArray file = bitmapFile(name);
    QImage image(part.width, part.height, QImage::Format_RGB32);
    // The null test must come first, since a null image has no pixels to write to. The stride is
    // passed in pixels: 40 bytes a line make 10.
    if (image.isNull() ||
        !decodeBitmap(bytesOf(file), part, reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4))
        return {};
    return image;
}

QImage enlargedPicture(const QImage& picture, QSize size)
{
    return picture.size() == size || picture.isNull()
               ? picture
               : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon pictureIcon(std::string_view name)
{
    const PictureAsset* asset = findPictureAsset(name);
    if (!asset || asset->kind != PictureKind::Icon)
        return {};
    return QIcon(pictureResourcePath(name));
}

} // namespace korvello::platform
