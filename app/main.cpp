// Korvello DEMO: the splash picture, then the lesson window, until the user
// closes it. Everything it shows is built in.

#include "app/CommandLine.h"
#include "app/Memory.h"
#include "flow/WindowFlow.h"
#include "flow/Windows.h"
#include "forms/Forms.h"
#include "model/Rules.h"
#include "platform/qt/Captions.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/WindowSystemChoice.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    korvello::app::keepFreedBlocksForTheNextWindow();
    if (const auto exitStatus = korvello::app::answerCommandLine(argc, argv))
        return *exitStatus;
    // Qt's own complaint about a missing display is several lines about
    // plugins and an abort; say plainly what is wrong and what to do.
    const korvello::platform::WindowSystemChoice choice;
    if (const auto& fault = choice.fault()) {
        std::fprintf(stderr, "korvello: %s\n", fault->c_str());
        return EXIT_FAILURE;
    }
    korvello::platform::keepToTheSessionBus();
    // A fault in the window descriptions is found here, before any window.
    if (const auto faults = korvello::validate(korvello::forms::kProject); !faults.empty()) {
        for (const auto& fault : faults)
            std::fprintf(stderr, "korvello: %s\n", fault.c_str());
        return EXIT_FAILURE;
    }

    // Qt is given the program's name alone, so none of its own options apply.
    int qtArgc = std::min(argc, 1);
    QApplication app(qtArgc, argv);
    // The desktop entry's name: Wayland shells match the window to its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.example.korvello"));
    // The run ends when no window exists, not when the last visible one closes.
    QApplication::setQuitOnLastWindowClosed(false);
    korvello::platform::registerFontSubstitutes();

    korvello::platform::QtWindowSystem windowSystem;
    korvello::WindowSet windows(korvello::forms::kProject, windowSystem, [] { QApplication::exit(0); });
    windows.start();
    // The splash is a picture: fonts are first needed at the hand-over, so
    // they are looked up once the splash is on its way to the screen, and
    // the main window's captions are then laid out while the splash shows.
    QTimer::singleShot(0, [] {
        korvello::platform::reportMissingFonts();
        if (const auto* main = korvello::findForm(korvello::forms::kProject, korvello::flow::kMainWindow.name))
            korvello::platform::prepareCaptions(*main);
    });
    return QApplication::exec();
}
