/*
 * Turns a picture file's bytes into pixels ready to draw, or records that the picture is refused.
 * Both containers are keyed by the picture table's own name rather than the caller's.
 */
#include "platform/web/Pictures.h"

#include "model/PictureAssets.h"
#include "model/WebP.h"

#include <new>

namespace korvello::web {

bool Pictures::arrive(std::string_view name, std::span<const std::byte> file)
{
    const PictureAsset* asset = findPictureAsset(name);
    if (!asset || asset->kind != PictureKind::Bitmap)
        return false;
    const BitmapSize expected{asset->width, asset->height};
    // The size the file states must match the table's before memory is set aside, so the file has
    // no say in how much.
    if (losslessWebPSize(file) != expected) {
        refuse(asset->name);
        return false;
    }
    const std::size_t count = std::size_t(expected.width) * std::size_t(expected.height);
    // Left unset: the decoder writes every word of a picture it takes.
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]);
    // A failed allocation gives null here, not an exception, and ends in the same refusal as a
    // failed decode.
    if (!pixels || !decodeLosslessWebP(file, expected, pixels.get(), expected.width, PixelWord::Xbgr)) {
        refuse(asset->name);
        return false;
    }
    decoded_[asset->name] = DecodedPicture{expected.width, expected.height, std::move(pixels)};
    return true;
}

void Pictures::refuse(std::string_view name)
{
    if (const PictureAsset* asset = findPictureAsset(name))
        refused_.insert(asset->name);
}

const DecodedPicture* Pictures::find(std::string_view name) const
{
    const auto at = decoded_.find(name);
    return at == decoded_.end() ? nullptr : &at->second;
}

} // namespace korvello::web
