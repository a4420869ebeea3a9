#pragma once
// A label's caption laid out: broken between words into lines of the
// label's width and shaped, which is most of what a label's first paint
// costs. While the splash shows, the main window's captions are laid out
// ahead, a few at a time between events, and drawn once where nothing is
// seen so that their glyphs are ready too; each label takes its own layout
// when it first needs one, and lays it out itself when none was prepared
// for its caption, font and width.

#include "model/Description.h"

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

namespace korvello::platform {

// Lines `width` pixels wide, one font height apart, aligned as the label
// says.
std::unique_ptr<QTextLayout> layOutCaption(const QString& caption, const QFont& font, int width, Alignment alignment);

// Lays out the captions of `form`'s labels between events, one at a time,
// in place of what an earlier call prepared that is still unused.
void prepareCaptions(const FormDesc& form);
// Whether prepareCaptions() still has captions to lay out.
bool preparingCaptions();
// The layout prepared for this caption, handed over; empty if there is none.
std::unique_ptr<QTextLayout> takePreparedCaption(const QString& caption, const QFont& font, int width,
                                                 Alignment alignment);

} // namespace korvello::platform
