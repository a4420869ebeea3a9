#pragma once
// Where a status bar's panels lie, and how wide its time panel must be.

#include "model/Description.h"
#include "model/Geometry.h"

#include <functional>
#include <vector>

namespace korvello {

// Pixels at 96 dpi: docked, the bar spans its form's client width along the
// bottom edge at its own height, wherever the description places it.
Rect dockedBarRect(const FormDesc& form, const ControlDesc& bar);

// Milliseconds from a time `second`:`millisecond` into its minute to the next
// minute, when the time and date panels are written again. A timer that comes
// a little early finds the same minute and waits again for the rest.
int millisecondsToNextMinute(int second, int millisecond);

// Pixels the widest time of a day takes: `width(hour, minute)` measures the
// locale's short time of that hour and minute in the bar's font. The widest
// minute is found at one hour, then every hour of the day is tried at that
// minute, afternoon markers and two-digit hours included.
int widestTimeOfDay(const std::function<int(int hour, int minute)>& width);

// Pixels, each panel's rectangle in a bar `barHeight` high, left to right. `timeNeeds` is what the time panel needs for the widest time,
// its frame and margins included. A cut-off time is a wrong time: where the
// time panel is narrower than that (a 12-hour clock: "10:48 PM", "10:48
// μ.μ."), it takes what it lacks from a blank text panel on its left, so the
// right edges of the panels with text stay where they were laid out.
std::vector<Rect> statusPanelRects(const StatusBar& bar, int barHeight, int timeNeeds);

} // namespace korvello
