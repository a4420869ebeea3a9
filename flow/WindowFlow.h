#pragma once
// The window flow: the only code that creates, shows, hides and destroys
// windows. Each step is two actions in a fixed order, run by one handler.

#include "model/Runtime.h"

#include <string_view>

namespace korvello::flow {

inline constexpr std::string_view kMainWindow = "Form1";
inline constexpr std::string_view kSplashWindow = "Form2";
inline constexpr std::string_view kSponsorshipPage = "Form3";

// Left then top, each (screen minus outer size) / 2 in twips, a real
// division: the result may end in .5 and is handed over unrounded. A screen
// smaller than the window gives a negative place; nothing clamps it.
void centreOnScreen(Runtime& runtime, std::string_view form);

// Destroy the splash window, then show the main window.
void splashHandOver(Runtime& runtime);
// Hide the main window (it keeps existing), then show the sponsorship page.
void openSponsorshipPage(Runtime& runtime);
// Destroy the sponsorship page, then make the main window visible again.
void closeSponsorshipPage(Runtime& runtime);

} // namespace korvello::flow
