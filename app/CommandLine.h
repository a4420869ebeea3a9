#pragma once
// The program takes no arguments but --help and --version. Nothing of the
// command line reaches Qt, whose own options (-reverse, -stylesheet FILE,
// -platform, -geometry) would otherwise change the windows.

#include <optional>

namespace korvello::app {

// Answers --help or --version, or names any other argument, in one line;
// the exit status then ends the run. Empty when there are no arguments.
std::optional<int> answerCommandLine(int argc, const char* const argv[]);

} // namespace korvello::app
