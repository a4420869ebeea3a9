/*
 * Switches between the program's windows through paired Runtime calls, and centres a window by its
 * outer size.
 */
#include "flow/WindowFlow.h"

#include <algorithm>

namespace korvello::flow {

void centreOnScreen(Runtime& runtime, FormRef form)
{
    const RectTwips screen = runtime.screenArea(form);
    const auto place = [&](double origin, double room) {
        const double centred = origin + room / 2;
        // Origin 0 and room -300 give -150, which a title bar raises to 0.
        return runtime.hasTitleBar(form) ? std::max(centred, origin) : centred;
    };
    runtime.setLeft(form, place(screen.left, screen.width - runtime.outerSize(form).width));
    runtime.setTop(form, place(screen.top, screen.height - runtime.outerSize(form).height));
}

void splashHandOver(Runtime& runtime)
{
    runtime.destroy(kSplashWindow);
    // Shown within the same event, so the run does not end for want of windows.
    runtime.show(kMainWindow);
}

void openSponsorshipPage(Runtime& runtime)
{
    // Hidden first, so that the page is created with a taskbar entry.
    runtime.setFormVisible(kMainWindow, false);
    runtime.show(kSponsorshipPage);
}

void closeSponsorshipPage(Runtime& runtime)
{
    runtime.destroy(kSponsorshipPage);
    runtime.setFormVisible(kMainWindow, true);
}

} // namespace korvello::flow
