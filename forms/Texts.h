#pragma once
// The paragraphs of the welcome panel and of the lesson pages, one constant per
// label and named after it. Each was worded to wrap inside its label's
// rectangle in its label's font; a longer wording may need a line the label
// does not have, so check the fit when changing one.
//
// The author's name and addresses come from model/Credits.h, which the
// pictures spell too. Texts that hold them are joined at compile time, so the
// panel and the pictures cannot drift apart.

#include "model/Credits.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace korvello::texts {

namespace detail {

// Joins string views with static storage into one string view whose
// characters live in a constant array of exactly the right size.
template <const std::string_view&... Parts>
struct Joined {
    static constexpr std::size_t kSize = (Parts.size() + ... + 0);
    static constexpr std::array<char, kSize + 1> kChars = [] {
        std::array<char, kSize + 1> chars{};
        std::size_t at = 0;
        for (std::string_view part : {Parts...}) {
            for (char c : part) {
                chars[at++] = c;
            }
        }
        return chars; // The last element stays '\0'.
    }();
    static constexpr std::string_view kView{kChars.data(), kSize};
};

template <const std::string_view&... Parts>
inline constexpr std::string_view kJoin = Joined<Parts...>::kView;

// A caption is one paragraph that its label wraps, so a line break would only
// get in the way; plain ASCII keeps every character drawable in any font.
constexpr bool isOneAsciiLine(std::string_view text)
{
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code > 0x7e) {
            return false;
        }
    }
    return true;
}

inline constexpr std::string_view kGreetingStart =
    "Welcome to the free demo of the Korvello guitar course by ";
inline constexpr std::string_view kGreetingEnd = "!";

inline constexpr std::string_view kDemoStart =
    "This demo contains one full lesson, which you can also find online, on my "
    "web page: ";

inline constexpr std::string_view kContactStart = "For offers or info, write to ";

} // namespace detail

// The welcome panel, from top to bottom.

inline constexpr std::string_view kLabel28 = detail::kJoin<detail::kGreetingStart,
    credits::kAuthorName, detail::kGreetingEnd>;

inline constexpr std::string_view kLabel29 = detail::kJoin<detail::kDemoStart,
    credits::kWebPageAddress, credits::kLessonPageFile>;

inline constexpr std::string_view kLabel30 =
    "Version 1.0 will bring five lessons and will be freeware. All five lessons "
    "are already waiting for you online, on the page named above.";

// Three lines at most: a fourth would run past the label's bottom edge.
inline constexpr std::string_view kLabel33 =
    "Versions 1.0 and 2.0 are still free for sponsoring: the best offer will get "
    "it! On offer is the spot of the banner below (+/- 630x40), and it can link "
    "to a page with full details. The sponsorship button below is a live, "
    "working example of this.";

inline constexpr std::string_view kLabel32 =
    detail::kJoin<detail::kContactStart, credits::kContactEmail>;

// The lesson pages, page by page.

// Label6 and Label25 have room for three lines of their 12-point text, not
// four, which keeps both paragraphs short.
inline constexpr std::string_view kLabel6 =
    "In this lesson you will find a few patterns that will help you build up "
    "real speed in alternate picking. Once you know them, they also make a "
    "fine warm-up routine to play before you practise, before a band "
    "rehearsal or before a gig.";

inline constexpr std::string_view kLabel3 =
    "This first pattern is a simple warm-up lick. Its rhythm is not steady, but "
    "it is simple and it has a good groove to it, so you will pick it up in no "
    "time. Once you have it well under your fingers, move on to the next "
    "example.";

inline constexpr std::string_view kLabel18 =
    "A word on technique: practise this kind of exercise with strict alternate "
    "picking, one stroke down, one stroke up. It keeps things simple, and in "
    "the end it is also the fastest way to play.";

inline constexpr std::string_view kLabel16 =
    "The second example is the exact same lick as the first, only with a "
    "different rhythm. Start slowly, and raise the speed little by little as it "
    "gets comfortable. Use a metronome as you practise: that is how you get the "
    "best results.";

inline constexpr std::string_view kLabel17 =
    "How much practice is enough? You may want to stop once your hand and arm "
    "begin to burn, but the truth is that it is never quite enough. Keep on "
    "playing until you are really worn out. You will see: the next time you "
    "pick up your guitar, you will feel faster and be in better control of "
    "your instrument than before.";

inline constexpr std::string_view kLabel19 =
    "You can leave out the third bar of this pattern, and of the other patterns "
    "too, and play the rest straight through with a steady rhythm. If you can, "
    "use a metronome and raise the tempo step by step. That way you gain "
    "picking speed and play better.";

inline constexpr std::string_view kLabel21 =
    "Use the same technique as for the other patterns: strict up-and-down "
    "picking with a metronome, raising the tempo step by step. I recommend "
    "going up in steps of 8 bpm, starting at a tempo somewhere between 80 and "
    "100 bpm.";

// Carries on from the line above it, "Well, that was it!...".
inline constexpr std::string_view kLabel25 =
    "...in this lesson we went through a few patterns that are meant to lift "
    "your speed in alternate picking. And don't forget that they also make a "
    "great warm-up routine, so play them through before you practise, before "
    "a band rehearsal or before a gig.";

inline constexpr std::string_view kLabel24 =
    "Keep practising them: they will clearly help you to build up your speed "
    "and your stamina. Goodbye, and see you soon!";

static_assert(detail::isOneAsciiLine(kLabel28) && detail::isOneAsciiLine(kLabel29)
    && detail::isOneAsciiLine(kLabel30) && detail::isOneAsciiLine(kLabel33)
    && detail::isOneAsciiLine(kLabel32) && detail::isOneAsciiLine(kLabel6)
    && detail::isOneAsciiLine(kLabel3) && detail::isOneAsciiLine(kLabel18)
    && detail::isOneAsciiLine(kLabel16) && detail::isOneAsciiLine(kLabel17)
    && detail::isOneAsciiLine(kLabel19) && detail::isOneAsciiLine(kLabel21)
    && detail::isOneAsciiLine(kLabel25) && detail::isOneAsciiLine(kLabel24));

} // namespace korvello::texts
