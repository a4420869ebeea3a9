/*
 * Looks up a caption's broken lines by caption, font face, size, boldness, width and dpi, and runs
 * breakLines only when no equal key is kept.
 */
#include "model/LineCache.h"

#include <functional>

namespace korvello {

std::size_t LineCache::KeyHash::operator()(const Key& key) const
{
    // The caption tells most keys apart; the rest mixes in cheaply.
    std::size_t hash = std::hash<std::string>{}(key.caption);
    for (const std::size_t part : {std::hash<std::string>{}(key.face), std::hash<double>{}(key.points),
                                   std::size_t(key.bold), std::size_t(key.width), std::size_t(key.dpi)})
        hash = hash * 31 + part;
    return hash;
}

const std::vector<TextLine>& LineCache::lines(std::string_view caption, const Font& font, int width, int dpi,
                                              const TextAdvance& advance)
{
    // The key owns copies of both strings, since an entry may outlive the caller's views.
    Key key{std::string(caption), std::string(font.face), font.points, font.bold, width, dpi};
    const auto found = kept_.find(key);
    if (found != kept_.end())
        return found->second;
    std::vector<TextLine> broken = breakLines(caption, width, advance);
    // Growing an unordered_map does not move its elements, so the returned reference holds until
    // clear().
    return kept_.emplace(std::move(key), std::move(broken)).first->second;
}

} // namespace korvello
