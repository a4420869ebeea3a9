#pragma once
// The built-in pictures as the page gets them: files of the site, fetched
// one by one (the splash's alone at first, so the first paint waits for
// nothing else, the others while the splash shows) and decoded by the
// core's decoder once each arrives.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
    // Asks for the picture file `first` alone; `arrived` is called as each
    // picture is decoded.
    void fetchFirst(std::string_view first, std::function<void()> arrived);
    // Asks for every other picture file that a window shows.
    void fetchOthers();
    // A file has come: decoded by the core's decoder; a file it refuses is
    // left out, and the picture stays blank.
    void arrive(std::string_view name, std::span<const std::byte> file);
    // Null until the picture has arrived.
    const DecodedPicture* find(std::string_view name) const;

private:
    std::map<std::string_view, DecodedPicture> decoded_;
    std::string_view first_;
    std::function<void()> arrived_;
};

} // namespace korvello::web
