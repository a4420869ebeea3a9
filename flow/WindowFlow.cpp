#include "flow/WindowFlow.h"

namespace korvello::flow {

void centreOnScreen(Runtime& runtime, std::string_view form)
{
    const SizeTwips screen = runtime.screenSize();
    runtime.setLeft(form, (screen.width - runtime.outerSize(form).width) / 2);
    runtime.setTop(form, (screen.height - runtime.outerSize(form).height) / 2);
}

void splashHandOver(Runtime& runtime)
{
    runtime.destroy(kSplashWindow);
    runtime.show(kMainWindow);
}

void openSponsorshipPage(Runtime& runtime)
{
    runtime.setFormVisible(kMainWindow, false);
    runtime.show(kSponsorshipPage);
}

void closeSponsorshipPage(Runtime& runtime)
{
    runtime.destroy(kSponsorshipPage);
    runtime.setFormVisible(kMainWindow, true);
}

} // namespace korvello::flow
