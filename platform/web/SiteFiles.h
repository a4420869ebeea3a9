#pragma once
// The files of the site that the program reads once it runs, as the build
// wrote them: where each lies, its length and its SHA-256 digest. The page
// reads a file to that length and no further, and the program uses it only
// when it is exactly that: a server may send anything, a file cut short, of
// another build, or made to hurt. The table is written by the build
// (site_files.py) from the files themselves.

#include "model/Sha256.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace korvello::web {

struct SiteFile {
    std::string_view path; // from the site's top, as the page asks for it
    std::size_t length;    // bytes
    Sha256Digest digest;
};

std::span<const SiteFile> siteFiles();

// Null for a path the build wrote no entry for.
const SiteFile* siteFile(std::string_view path);

// The bytes are the file the build wrote.
bool isExactly(const SiteFile& file, std::span<const std::byte> bytes);

} // namespace korvello::web
