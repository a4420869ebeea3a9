/*
 * Computes where a docked status bar and its panels lie, and how much room the time and date texts
 * can need. The two width searches call the caller's measuring function on a chosen few times or
 * dates instead of all of them. Their results, once frames and margins are added, are what
 * statusPanelRects expects as needs when it moves width from blank panels to live ones.
 */
#include "model/StatusPanels.h"

#include "model/Units.h"

#include <algorithm>
#include <chrono>

namespace korvello {

Rect dockedBarRect(const FormDesc& form, const ControlDesc& bar)
{
    const int height = pixelsFromTwips(bar.height);
    return {0, pixelsFromTwips(form.clientHeight) - height, pixelsFromTwips(form.clientWidth), height};
}

// For seconds 0 to 59 and milliseconds 0 to 999 the result runs from 60000 down to 1, never 0: 59
// and 990 give 10.
int millisecondsToNextMinute(int second, int millisecond) { return 60'000 - (second * 1000 + millisecond); }

int widestTimeOfDay(const std::function<int(int hour, int minute)>& width)
{
    int widestMinute = 0;
    int widestAtTen = width(10, 0);
    for (int minute = 1; minute < 60; ++minute)
        if (const int measured = width(10, minute); measured > widestAtTen) {
            widestMinute = minute;
            widestAtTen = measured;
        }
    int widest = 0;
    for (int hour = 0; hour < 24; ++hour)
        widest = std::max(widest, width(hour, widestMinute));
    return widest;
}

int widestDateOfYear(int year, const std::function<int(int year, int month, int day)>& width)
{
    namespace calendar = std::chrono;
    const auto monthOf = [year](int month) { return calendar::year(year) / calendar::month(unsigned(month)); };
    // 0 for Sunday to 6 for Saturday.
    const auto weekdayOf = [&](int month, int day) {
        return calendar::weekday(calendar::sys_days(monthOf(month) / calendar::day(unsigned(day)))).c_encoding();
    };
    // Days 10 to 16 of any month hold each weekday once, all with two digits.
    const auto dayOn = [&](int month, unsigned weekday) {
        int day = 10;
        // Ends by day 16 at the latest, as seven days in a row hold every weekday; in September
        // 2026 the search for Wednesday (3) stops exactly there.
        while (weekdayOf(month, day) != weekday)
            ++day;
        return day;
    };
    int widest = 0;
    int widestMonth = 1;
    for (int month = 1; month <= 12; ++month)
        if (const int measured = width(year, month, dayOn(month, 0)); measured > widest) {
            widest = measured;
            widestMonth = month;
        }
    unsigned widestWeekday = 0;
    // Starts at 1 because the month search already measured Sunday, whose width is still held in
    // widest.
    for (unsigned weekday = 1; weekday < 7; ++weekday)
        if (const int measured = width(year, widestMonth, dayOn(widestMonth, weekday)); measured > widest) {
            widest = measured;
            widestWeekday = weekday;
        }
    const int days = int(unsigned(calendar::year_month_day_last(monthOf(widestMonth) / calendar::last).day()));
    for (int day = 1; day <= days; ++day)
        if (weekdayOf(widestMonth, day) == widestWeekday)
            widest = std::max(widest, width(year, widestMonth, day));
    return widest;
}

std::vector<Rect> statusPanelRects(const StatusBar& bar, int barHeight, LivePanelNeeds needs)
{
    const auto isLive = [&](std::size_t i) {
        return bar.panels[i].style == PanelStyle::Time || bar.panels[i].style == PanelStyle::Date;
    };
    std::vector<int> widths;
    for (const Panel& panel : bar.panels)
        widths.push_back(pixelsFromTwips(panel.width));
    for (std::size_t i = 1; i < widths.size(); ++i) {
        if (!isLive(i))
            continue;
        std::size_t blank = i - 1;
        // Stops at the nearest panel that is not live, or at panel 0; if that one is live or
        // carries text, nothing is taken.
        while (blank > 0 && isLive(blank))
            --blank;
        const Panel& giver = bar.panels[blank];
        if (giver.style != PanelStyle::Text || !giver.text.empty())
            continue;
        const int need = bar.panels[i].style == PanelStyle::Time ? needs.time : needs.date;
        // Never shrinks a live panel and never takes more than the blank one has: a need of 70
        // against a width of 50 takes 20, but only 15 from a blank of 15. Widths must not be
        // negative, or the clamp's bounds would cross. A later live panel sharing the same blank
        // gets what is left.
        const int taken = std::clamp(need - widths[i], 0, widths[blank]);
        widths[blank] -= taken;
        widths[i] += taken;
    }
    // The panels stand two pixels below the bar's top edge.
    std::vector<Rect> rects;
    int left = 0;
    for (const int width : widths) {
        rects.push_back({left, 2, width, barHeight - 2});
        left += width;
    }
    return rects;
}

} // namespace korvello
