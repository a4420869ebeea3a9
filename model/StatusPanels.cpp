#include "model/StatusPanels.h"

#include "model/Units.h"

#include <algorithm>

namespace korvello {

Rect dockedBarRect(const FormDesc& form, const ControlDesc& bar)
{
    const int height = pixelsFromTwips(bar.height);
    return {0, pixelsFromTwips(form.clientHeight) - height, pixelsFromTwips(form.clientWidth), height};
}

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

std::vector<Rect> statusPanelRects(const StatusBar& bar, int barHeight, int timeNeeds)
{
    std::vector<int> widths;
    for (const Panel& panel : bar.panels)
        widths.push_back(pixelsFromTwips(panel.width));
    for (std::size_t i = 1; i < widths.size(); ++i) {
        const Panel& before = bar.panels[i - 1];
        if (bar.panels[i].style != PanelStyle::Time || before.style != PanelStyle::Text || !before.text.empty())
            continue;
        const int taken = std::clamp(timeNeeds - widths[i], 0, widths[i - 1]);
        widths[i - 1] -= taken;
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
