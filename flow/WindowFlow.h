#pragma once
// The window flow: the only code that creates, shows, hides and destroys
// windows. Each step is two actions in a fixed order, run by one handler.

#include "model/Runtime.h"

namespace korvello::flow {

// The three windows by name; each form's file checks its own name against
// these while compiling.
inline constexpr FormRef kMainWindow{"Form1"};
inline constexpr FormRef kSplashWindow{"Form2"};
inline constexpr FormRef kSponsorshipPage{"Form3"};

// Left then top, each (screen minus outer size) / 2 in twips, a real
// division: the result may end in .5 and is handed over unrounded. The
// screen is the monitor the window belongs on, with its origin. A window
// with a title bar that is larger than the screen keeps its top-left
// corner, and so its title bar, on the screen: otherwise it could never be
// moved. A borderless one stays centred.
void centreOnScreen(Runtime& runtime, FormRef form);

// Destroy the splash window, then show the main window.
void splashHandOver(Runtime& runtime);
// Hide the main window (it keeps existing), then show the sponsorship page.
void openSponsorshipPage(Runtime& runtime);
// Destroy the sponsorship page, then make the main window visible again.
void closeSponsorshipPage(Runtime& runtime);

} // namespace korvello::flow
