/*
 * Keeps a status bar's time and date panels current and measures the width they need. Construction
 * measures, copies the described texts, builds the window and refreshes; each refresh rewrites the
 * live texts, asks for a repaint and sets the timer that brings the next one. A changed clock or
 * format measures again before it refreshes. The texts run parallel to the described panels, index
 * for index.
 */
#include "platform/win32/StatusBarSurface.h"

#include "platform/win32/Fonts.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Window.h"

#include <string_view>

namespace korvello::win32 {

namespace {

constexpr UINT_PTR kMinuteTimer = 1;

std::wstring timeText(const SYSTEMTIME& time)
{
    wchar_t text[64] = {};
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, 64);
    return text;
}

std::wstring dateText(const SYSTEMTIME& time)
{
    wchar_t text[64] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, 64, nullptr);
    return text;
}

int textWidth(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    return int(size.cx);
}

// What the time and date panels need for the widest time of a day and the
// widest date of this year in `font`.
LivePanelNeeds panelNeeds(const Font& font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // Measured at 96 dpi whatever monitor the window is on, so the widths are in logical pixels.
    const HGDIOBJ oldFont = SelectObject(dc, fontFor(font, 96));
    const int widestTime = widestTimeOfDay([dc](int hour, int minute) {
        SYSTEMTIME time{};
        time.wYear = 2000;
        time.wMonth = 1;
        time.wDay = 1;
        time.wHour = WORD(hour);
        time.wMinute = WORD(minute);
        return textWidth(dc, timeText(time));
    });
    SYSTEMTIME now;
    GetLocalTime(&now);
    const int widestDate = widestDateOfYear(now.wYear, [dc](int year, int month, int day) {
        SYSTEMTIME date{};
        date.wYear = WORD(year);
        date.wMonth = WORD(month);
        date.wDay = WORD(day);
        return textWidth(dc, dateText(date));
    });
    // The old font goes back first, so that the context is not deleted with the panels' font still
    // selected.
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return livePanelNeeds(widestTime, widestDate);
}

} // namespace

StatusBarSurface::StatusBarSurface(Win32Window& window, const ControlDesc& control, const StatusBar& bar, HWND parent)
    : ControlSurface(window, control), bar_(bar), needs_(panelNeeds(bar.font))
{
    for (const Panel& panel : bar.panels)
        texts_.emplace_back(panel.text);
    // The window must exist before refresh(), which invalidates it and sets a timer on it.
    build(parent, 0);
    refresh();
}

std::string StatusBarSurface::panelText(int panel) const
{
    return panel >= 0 && panel < int(texts_.size()) ? texts_[std::size_t(panel)] : std::string();
}

void StatusBarSurface::refresh()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // Panels of other styles keep the text the constructor gave them.
        if (bar_.panels[i].style == PanelStyle::Time)
            texts_[i] = utf8(timeText(now));
        else if (bar_.panels[i].style == PanelStyle::Date)
            texts_[i] = utf8(dateText(now));
    }
    InvalidateRect(handle(), nullptr, FALSE);
    // Setting the same timer again replaces the running one, so repeated refreshes do not pile up
    // timers. The wait is reckoned from the clock each time, so lateness does not add up: at 45 s
    // and 250 ms the next minute is 14,750 ms off.
    SetTimer(handle(), kMinuteTimer, UINT(millisecondsToNextMinute(now.wSecond, now.wMilliseconds)), nullptr);
}

LRESULT StatusBarSurface::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == kMinuteTimer)
            refresh();
        return 0;
    case WM_SETTINGCHANGE:
        // "intl": the user chose other time or date formats.
        if (!lParam || std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) != L"intl")
            return 0;
        [[fallthrough]];
    case WM_TIMECHANGE:
        // A new format or a new year may be wider: both panels are measured
        // and written again at once.
        needs_ = panelNeeds(bar_.font);
        // This also sets the timer anew, since its wait was reckoned from the old clock.
        refresh();
        return 0;
    default:
        return ControlSurface::message(message, wParam, lParam);
    }
}

} // namespace korvello::win32
