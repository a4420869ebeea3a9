/*
 * Turns an entry of the asset table into the bytes of its stored file. The entry's kind picks the
 * path: an icon is drawn at 32 and 16 pixels and packed as ICO, while a bitmap is drawn by name
 * and encoded as a 1-bit or 24-bit BMP. Both paths end in a check against the table's byte count,
 * so a drawing and its table entry have to change together.
 */
#include "Artwork.h"

#include "BmpWriter.h"
#include "ColourPictures.h"
#include "Icon.h"
#include "IcoWriter.h"

#include "assets/artwork/notation/Notation.h"

#include <stdexcept>
#include <string>

namespace korvello::artwork {

namespace {

QImage drawBitmap(std::string_view name)
{
    if (name == "SplashPicture")
        return drawSplashPicture();
    if (name == "SponsorPagePicture")
        return drawSponsorPagePicture();
    if (name == "BannerStripPicture")
        return drawBannerStripPicture();
    if (name == "SponsorBannerPicture")
        return drawSponsorBannerPicture();
    for (int number = 1; number <= 4; ++number)
        if (name == "Pattern" + std::to_string(number) + "Notation")
            return drawPatternNotation(number);
    throw std::runtime_error("no artwork for picture " + std::string(name));
}

} // namespace

QString assetFileName(const PictureAsset& asset)
{
    return QString::fromLatin1(asset.name.data(), qsizetype(asset.name.size()))
        + (asset.kind == PictureKind::Icon ? ".ico" : ".bmp");
}

QByteArray drawAssetFile(const PictureAsset& asset)
{
    QByteArray bytes;
    if (asset.kind == PictureKind::Icon) {
        bytes = icoFile({drawMainWindowIcon(32), drawMainWindowIcon(16)});
    } else {
        const QImage image = drawBitmap(asset.name);
        // Checked apart from the byte count, which cannot show every wrong width: 1-bit rows of 33
        // and of 64 pixels both take 8 bytes once padded.
        if (image.width() != asset.width || image.height() != asset.height)
            throw std::runtime_error("picture " + std::string(asset.name) + " was drawn at "
                                     + std::to_string(image.width()) + "x"
                                     + std::to_string(image.height()));
        bytes = asset.bitsPerPixel == 1 ? bmpFile1(image) : bmpFile24(image);
    }
    if (bytes.size() != asset.fileBytes)
        throw std::runtime_error("picture " + std::string(asset.name) + " came to "
                                 + std::to_string(bytes.size()) + " bytes, not "
                                 + std::to_string(asset.fileBytes));
    return bytes;
}

} // namespace korvello::artwork
