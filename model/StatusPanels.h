#pragma once
// Where a status bar's panels lie, and how wide its time and date panels
// must be.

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

// Pixels the widest date of `year` takes: `width(year, month, day)` measures
// the locale's short date of that day in the bar's font. Each month is
// measured once on one weekday, then each weekday once in the widest month,
// then every day of the widest month on the widest weekday, for days of one
// and of two digits. The months are compared on days of two digits that
// differ, as digits of one width (a user interface font's) make no matter.
int widestDateOfYear(int year, const std::function<int(int year, int month, int day)>& width);

// Pixels the live panels need for their widest texts, their frames and
// margins included; 0 leaves a panel as laid out.
struct LivePanelNeeds {
    int time = 0;
    int date = 0;
};

// Pixels at 96 dpi round a panel's text on either side: its sunken frame,
// and the room kept free between the text and the frame for glyphs whose ink
// reaches past their advance.
inline constexpr int kPanelFrame = 1;
inline constexpr int kPanelInkMargin = 2;

// What the time and date panels need for texts `widestTime` and
// `widestDate` pixels wide at 96 dpi (widestTimeOfDay, widestDateOfYear).
constexpr LivePanelNeeds livePanelNeeds(int widestTime, int widestDate)
{
    constexpr int around = 2 * (kPanelFrame + kPanelInkMargin);
    return {.time = widestTime + around, .date = widestDate + around};
}

// Pixels, each panel's rectangle in a bar `barHeight` high, left to right. A
// cut-off time or date is a wrong one: where the time panel is narrower than
// it needs (a 12-hour clock: "10:48 PM", "10:48 μ.μ."), or the date panel
// (a long short date: "Wednesday, September 23, 2026"), it takes what it
// lacks from the nearest blank text panel on its left, past the other live
// panels between, so the right edges of the panels with text stay where
// they were laid out.
std::vector<Rect> statusPanelRects(const StatusBar& bar, int barHeight, LivePanelNeeds needs);

} // namespace korvello
