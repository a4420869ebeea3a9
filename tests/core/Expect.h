#pragma once
// The plain-C++ tests' harness: each row that fails prints one line, what it
// wanted and what it found, and the run goes on; the exit status says
// whether any failed. A test shows a type of its own with a show() beside
// the type, in namespace korvello, where a row's expect() finds it.

#include "model/Scheme.h"
#include "model/Geometry.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvello::tests {

inline int failures = 0;

inline std::string show(int value) { return std::to_string(value); }
inline std::string show(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
inline std::string show(bool value) { return value ? "yes" : "no"; }
// A pixel word, as its bytes read.
inline std::string show(std::uint32_t word)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", unsigned(word));
    return text;
}
inline std::string show(const std::string& text) { return "\"" + text + "\""; }
inline std::string show(Point p) { return show(p.x) + "," + show(p.y); }
inline std::string show(const Rect& r)
{
    return show(r.left) + "," + show(r.top) + " " + show(r.width) + "x" + show(r.height);
}
inline std::string show(Rgb c) { return "rgb(" + show(c.red) + "," + show(c.green) + "," + show(c.blue) + ")"; }
template <typename T> std::string show(const std::optional<T>& value) { return value ? show(*value) : "none"; }
template <typename T> std::string show(const std::vector<T>& items)
{
    std::string text;
    for (const T& item : items)
        text += (text.empty() ? "" : " | ") + show(item);
    return "[" + text + "]";
}

inline void fail(std::string_view row, const std::string& why)
{
    ++failures;
    std::printf("FAIL: %.*s\n    %s\n", int(row.size()), row.data(), why.c_str());
}

template <typename T> void expect(std::string_view row, const T& found, const T& wanted)
{
    if (!(found == wanted))
        fail(row, "wanted " + show(wanted) + ", found " + show(found));
}

// A row that holds or not; `found` says what was there when it does not.
inline void expect(std::string_view row, bool ok, const std::string& found = {})
{
    if (!ok)
        fail(row, "found: " + found);
}

// The exit status of a run of rows.
inline int status() { return failures == 0 ? 0 : 1; }

} // namespace korvello::tests
