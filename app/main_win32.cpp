// Korvello DEMO on Windows: the splash picture, then the lesson window,
// until the user closes it. Everything it shows is built in.

#include "app/CommandLine.h"
#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A program without a console window has somewhere to write only when it
// was started from a console, or with its output sent to a file or a pipe.
bool canWrite()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        // The answers are UTF-8, as every text here.
        SetConsoleOutputCP(CP_UTF8);
        return true;
    }
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output && output != INVALID_HANDLE_VALUE && GetFileType(output) != FILE_TYPE_UNKNOWN;
}

} // namespace

// The command line as typed, in UTF-16: the program's narrow arguments would
// come in the system's code page, which cannot hold every character.
int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(korvello::win32::utf8(argv[i]));
    std::vector<const char*> argumentPointers;
    for (const std::string& argument : arguments)
        argumentPointers.push_back(argument.c_str());
    // Started from the desktop, where nobody could read an answer, the
    // arguments are ignored.
    if (argc > 1 && canWrite())
        if (const auto exitStatus = korvello::app::answerCommandLine(argc, argumentPointers.data())) {
            std::fflush(stdout);
            return *exitStatus;
        }
    // A fault in the window descriptions is found here, before any window.
    if (const auto faults = korvello::validate(korvello::forms::kProject); !faults.empty()) {
        for (const auto& fault : faults)
            std::fprintf(stderr, "korvello: %s\n", fault.c_str());
        return EXIT_FAILURE;
    }

    korvello::win32::Win32WindowSystem system;
    // The run ends when no window exists, not when the last visible one closes.
    korvello::WindowSet windows(korvello::forms::kProject, system, [] { PostQuitMessage(0); });
    windows.start();
    return system.run();
}
