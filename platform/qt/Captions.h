#pragma once
// The labels' captions made ready while the splash shows, which is most of
// what the main window's first paint would cost otherwise: a few at a time
// between events, each broken into lines by the core with Qt's measure,
// whose advances every window then finds (QtMeasure), and each line drawn
// once where nothing is seen so that its glyphs are ready too.

#include "model/Description.h"

namespace korvello::platform {

// Prepares the captions of `form`'s labels between events, one label at a
// time, in place of what an earlier call has not reached yet.
void prepareCaptions(const FormDesc& form);
// Whether prepareCaptions() still has captions to prepare.
bool preparingCaptions();

} // namespace korvello::platform
