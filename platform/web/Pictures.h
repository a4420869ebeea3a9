#pragma once
// The built-in pictures as the page gets them: files of the site
// (SiteReads.h), lossless WebP, decoded by the core's decoder (model/WebP.h)
// once each arrives whole and checked, so that every pixel is the picture's
// whatever the browser. A picture that could not be had is settled too: it is drawn
// blank, and everything else goes on.

#include "model/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string_view>

namespace korvello::web {

struct DecodedPicture {
    int width = 0;  // pixels
    int height = 0; // pixels
    // width x height 0xAABBGGRR words (RGBA bytes, as a canvas takes them),
    // top row first.
    std::unique_ptr<std::uint32_t[]> pixels;
};

class Pictures {
public:
    // A file of the picture `name` has come, checked against the build's: it
    // is decoded, at the size the picture table gives; false when it is not
    // that picture (it is then drawn blank).
    bool arrive(std::string_view name, std::span<const std::byte> file);
    // The picture did not come: it is drawn blank.
    void refuse(std::string_view name);
    // Null until the picture has arrived, and for one refused.
    const DecodedPicture* find(std::string_view name) const;
    // Arrived or refused: a window painted without it is painted whole.
    bool settled(std::string_view name) const { return find(name) || refused_.contains(name); }

private:
    std::map<std::string_view, DecodedPicture> decoded_;
    std::set<std::string_view, std::less<>> refused_;
};

} // namespace korvello::web
