#pragma once
// The nine built-in pictures: names, kinds, stored sizes and what each shows in
// words. The form descriptions name pictures by these names; the bytes themselves
// are drawn by the artwork program and embedded in the executable.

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
    // For those who cannot see the picture: a few words naming it, and what a
    // sighted reader takes from it (its lettering, or its music note by note).
    std::string_view description;
    std::string_view longDescription;
};

inline constexpr std::array kPictureAssets = {
    PictureAsset{"MainWindowIcon", PictureKind::Icon, 32, 32, 4, 1078,
                 "Korvello icon",
                 "Three yellow blades on a black disc."},
    PictureAsset{"BannerStripPicture", PictureKind::Bitmap, 636, 46, 24, 87822,
                 "Banner strip: Electric KORVELLO by Jaro Vellinger",
                 "Golden title lettering on a dark blue stone texture, with free space on the right "
                 "for a sponsor's banner."},
    PictureAsset{"SponsorBannerPicture", PictureKind::Bitmap, 123, 27, 24, 10098,
                 "Sponsorship banner",
                 "SponsorSHIP! in white on a dark red plate."},
    PictureAsset{"Pattern1Notation", PictureKind::Bitmap, 325, 124, 1, 5518,
                 "Notation and tablature of the 1st pattern",
                 "2/4 time, all on string 2. Bar 1: frets 5, 6, 8, 6 as sixteenth notes (E, F, G, F), then "
                 "fret 5 (E) as a quarter note. Bar 2 repeats bar 1."},
    PictureAsset{"Pattern2Notation", PictureKind::Bitmap, 402, 123, 1, 6458,
                 "Notation and tablature of the 2nd pattern",
                 "2/4 time, all on string 2. Bar 1: frets 5, 6, 8, 6, 5, 6, 8, 6 as even sixteenth notes "
                 "(E, F, G, F twice). Bar 2: fret 5 (E) as a quarter note, then a quarter rest."},
    PictureAsset{"Pattern3Notation", PictureKind::Bitmap, 426, 135, 1, 7622,
                 "Notation and tablature of the 3rd pattern",
                 "2/4 time. Bar 1: sixteenth notes on string 2 frets 5, 6, 8, string 1 frets 5, 7, 5, "
                 "string 2 frets 8, 6 (E, F, G, A, B, A, G, F), fingered 1, 2, 4, 1, 3, 1, 4, 2. Bar 2: the "
                 "same notes. Bar 3: string 2 fret 5 (E) as a quarter note, then a quarter rest."},
    PictureAsset{"Pattern4Notation", PictureKind::Bitmap, 461, 125, 1, 7562,
                 "Notation and tablature of the 4th pattern",
                 "2/4 time. Bar 1: sixteenth notes on string 4 frets 2, 3, 5, string 3 frets 2, 5, 4, 2, 4 "
                 "(E, F, G, A, C, B, A, B), fingered 1, 2, 4, 1, 4, 3, 1, 3. Bar 2: the same notes. Bar 3: "
                 "string 3 fret 2 (A) as a quarter note, fingered 1, then a quarter rest."},
    PictureAsset{"SponsorPagePicture", PictureKind::Bitmap, 400, 300, 24, 360054,
                 "Sponsorship page",
                 "The Korvello are sponsored by: The Jaro Vellinger's HomePAGE, http://www.example.net/vellinger/. "
                 "For SPONSORSHIP details contact sponsoring@example.com"},
    PictureAsset{"SplashPicture", PictureKind::Bitmap, 395, 295, 24, 350514,
                 "Korvello DEMO splash",
                 "Electric KORVELLO by Jaro Vellinger, DEMO version 1.0. jaro.vellinger@example.org, "
                 "http://www.example.net/vellinger/"},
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
