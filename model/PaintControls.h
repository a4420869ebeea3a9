#pragma once
// Each kind of control added to the paint list. `place` is the control's
// rectangle and `clip` its container's client area, both in the form's
// logical pixels; what falls outside `clip` is not drawn.

#include "model/Description.h"
#include "model/PaintList.h"

namespace korvello {

void paintPictureBox(PaintList& list, const ControlDesc& control, const PictureBox& box, const Rect& place,
                     const Rect& clip);
void paintImage(PaintList& list, const ControlDesc& control, const Rect& place, const Rect& clip);
void paintLabel(PaintList& list, const ControlDesc& control, const Label& label, const Rect& place, const Rect& clip);
void paintTabbedContainer(PaintList& list, const ControlDesc& control, const TabbedContainer& tabs, const Rect& place,
                          const Rect& clip);
void paintStatusBar(PaintList& list, const ControlDesc& control, const StatusBar& bar, const Rect& place,
                    const Rect& clip);
void paintCommandButton(PaintList& list, const ControlDesc& control, const CommandButton& button, const Rect& place,
                        const Rect& clip);

} // namespace korvello
