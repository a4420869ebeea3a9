/*
 * Finds a path in the build's table by linear search and compares received bytes with its entry.
 */
#include "platform/web/SiteFiles.h"

#include <algorithm>

namespace korvello::web {

const SiteFile* siteFile(std::string_view path)
{
    const std::span<const SiteFile> files = siteFiles();
    const auto at = std::find_if(files.begin(), files.end(), [path](const SiteFile& file) { return file.path == path; });
    return at == files.end() ? nullptr : &*at;
}

bool isExactly(const SiteFile& file, std::span<const std::byte> bytes)
{
    // Bytes of another length are turned down before any hashing.
    return bytes.size() == file.length && sha256(bytes) == file.digest;
}

} // namespace korvello::web
