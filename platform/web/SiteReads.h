#pragma once
// What the program reads of the site once it runs, in the order a slow line
// wants it: the splash's picture alone (the launch has it read already,
// mostly), then, once the splash shows, what the main window shows (its
// pictures, the web fonts, the icon), and last the sponsorship page's
// picture, the largest, which no one sees before the main window. Each file
// is checked as it arrives (SiteFiles.h); a picture that does not come is
// drawn blank, a font leaves its text in the page's fallback face, and the
// user is told once. Once everything has come or failed, the page may keep
// the site for offline use.

#include "platform/web/Pictures.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvello::web {

class SiteReads {
public:
    // `settled` is called as each file has come or failed.
    SiteReads(Pictures& pictures, std::function<void()> settled)
        : pictures_(pictures), settled_(std::move(settled))
    {
    }

    void readSplash();
    void readTheRest();

    // The page's reports of a file, by its path. Whether the bytes are the
    // file the build wrote; the page uses a font or an icon only then.
    bool arrived(std::string_view path, std::span<const std::byte> bytes);
    void failed(std::string_view path);

private:
    enum class Kind { Picture, Font, Icon };
    struct Wanted {
        std::string path;
        Kind kind;
        std::string_view name; // the picture's, or the font's family
        int size = 0;          // an icon's pixels
        bool bold = false;     // a font's
    };
    static const std::vector<Wanted>& everything();
    void read(const Wanted& wanted);
    void settle(const Wanted& wanted, bool arrived);
    const Wanted* find(std::string_view path) const;

    Pictures& pictures_;
    std::function<void()> settled_;
    std::vector<std::string> reading_; // paths asked for, not settled
    bool readingLast_ = false;              // the last file is asked for
};

} // namespace korvello::web
