#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

namespace korvello::app {

namespace {

// What a caller that misused the command line gets, as the usual tools do.
constexpr int kUsageFault = 2;

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const argv[])
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        std::puts("Usage: korvello [--help | --version]; shows the Korvello DEMO guitar lessons and takes no "
                  "other arguments.");
        return 0;
    }
    if (argc == 2 && first == "--version") {
        std::puts("korvello " KORVELLO_VERSION);
        return 0;
    }
    // The argument named is the first one that is wrong: in "--help -reverse"
    // it is "-reverse", since --help alone would have been right.
    const bool firstRight = first == "--help" || first == "--version";
    std::fprintf(stderr, "korvello: unexpected argument '%s'; it takes no arguments but a lone --help or --version.\n",
                 argv[firstRight ? 2 : 1]);
    return kUsageFault;
}

} // namespace korvello::app
