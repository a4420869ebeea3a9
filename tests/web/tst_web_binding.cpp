// The browser binding checked inside the page (tst_web_binding.html): the
// behaviour tables through its driver, then every label's lines as the
// paint list breaks them by the binding's measure in the web fonts,
// against the desktop's (tests/LabelLines.h).

#include "tests/behaviour/Driver.h"
#include "tests/web/LabelLinesCheck.h"

#include "platform/web/CanvasSurface.h"

#include <emscripten/emscripten.h>

#include <cstdio>

// Called by the page once the web fonts are loaded; the number of failures.
extern "C" EMSCRIPTEN_KEEPALIVE int tst_web_binding()
{
    std::printf("The behaviour tables through the browser's driver:\n");
    const int failed = korvello::behaviour::runBehaviourTables();
    korvello::web::TextMeasures measures;
    korvello::web::CanvasMeasure measure(96, measures);
    return failed + korvello::testing::checkLabelLines(measure);
}
