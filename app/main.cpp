// Korvello DEMO: the splash picture, then the lesson window, until the user
// closes it. Everything it shows is built in.

#include "app/CommandLine.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/Fonts.h"
#include "platform/Runtime.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's own complaint about a missing display is several lines about plugins;
// say plainly what is wrong and what to do.
bool displayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (const auto exitStatus = korvello::app::answerCommandLine(argc, argv))
        return *exitStatus;
    if (!displayAvailable()) {
        std::fputs("korvello: no display to show windows on; start it on a desktop, or without one as "
                   "`xvfb-run -a korvello`.\n", stderr);
        return EXIT_FAILURE;
    }
    // A fault in the window descriptions is found here, before any window.
    if (const auto faults = korvello::validate(korvello::forms::kProject); !faults.empty()) {
        for (const auto& fault : faults)
            std::fprintf(stderr, "korvello: %s\n", fault.c_str());
        return EXIT_FAILURE;
    }

    // Qt is given the program's name alone, so none of its own options apply.
    int qtArgc = std::min(argc, 1);
    QApplication app(qtArgc, argv);
    // The run ends when no window exists, not when the last visible one closes.
    QApplication::setQuitOnLastWindowClosed(false);
    korvello::platform::registerFontSubstitutes();
    korvello::platform::reportMissingFonts();

    korvello::platform::WindowRuntime runtime(korvello::forms::kProject, [] { QApplication::exit(0); });
    runtime.start();
    return QApplication::exec();
}
