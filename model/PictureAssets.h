#pragma once
// The nine built-in pictures: names, kinds and stored sizes. The form
// descriptions name pictures by these names; the bytes themselves are drawn by
// the artwork program and embedded in the executable.

#include <array>
#include <string_view>

namespace korvello {

enum class PictureKind { Bitmap, Icon };

struct PictureAsset {
    std::string_view name;
    PictureKind kind;
    int width;       // pixels, as the file states them
    int height;      // pixels
    int bitsPerPixel;
    int fileBytes;   // size of the complete stored file
};

inline constexpr std::array kPictureAssets = {
    PictureAsset{"MainWindowIcon", PictureKind::Icon, 32, 32, 4, 1078},
    PictureAsset{"BannerStripPicture", PictureKind::Bitmap, 636, 46, 24, 87822},
    PictureAsset{"SponsorBannerPicture", PictureKind::Bitmap, 123, 27, 24, 10098},
    PictureAsset{"Pattern1Notation", PictureKind::Bitmap, 325, 124, 1, 5518},
    PictureAsset{"Pattern2Notation", PictureKind::Bitmap, 402, 123, 1, 6458},
    PictureAsset{"Pattern3Notation", PictureKind::Bitmap, 426, 135, 1, 7622},
    PictureAsset{"Pattern4Notation", PictureKind::Bitmap, 461, 125, 1, 7562},
    PictureAsset{"SponsorPagePicture", PictureKind::Bitmap, 400, 300, 24, 360054},
    PictureAsset{"SplashPicture", PictureKind::Bitmap, 395, 295, 24, 350514},
};

// Never null for a name in the table; null for any other name.
constexpr const PictureAsset* findPictureAsset(std::string_view name)
{
    for (const auto& asset : kPictureAssets)
        if (asset.name == name)
            return &asset;
    return nullptr;
}

} // namespace korvello
