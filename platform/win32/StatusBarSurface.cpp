#include "platform/win32/StatusBarSurface.h"

#include "model/StatusPanels.h"
#include "model/Units.h"
#include "platform/win32/Colours.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Painting.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Window.h"

#include <string_view>

namespace korvello::win32 {

namespace {

// Pixels at 96 dpi: a panel's sunken frame, and the room kept free between
// its text and the frame on either side for glyphs whose ink reaches past
// their advance.
constexpr int kFrame = 1;
constexpr int kInkMargin = 2;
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

// Pixels at 96 dpi the widest time of a day and the widest date of this year
// take in `font`, the panels' frames and margins included.
LivePanelNeeds panelNeeds(const Font& font)
{
    HDC dc = CreateCompatibleDC(nullptr);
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
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    const int around = 2 * (kFrame + kInkMargin);
    return {.time = widestTime + around, .date = widestDate + around};
}

} // namespace

StatusBarSurface::StatusBarSurface(Win32Window& window, const ControlDesc& control, const StatusBar& bar, HWND parent)
    : ControlSurface(window, control), bar_(bar)
{
    for (const Panel& panel : bar.panels)
        texts_.push_back(wide(panel.text));
    layOut();
    build(parent, 0);
    refresh();
}

void StatusBarSurface::layOut()
{
    panels_ = statusPanelRects(bar_, pixelsFromTwips(control_.height), panelNeeds(bar_.font));
}

Rect StatusBarSurface::logicalPlace() const { return dockedBarRect(window_.form(), control_); }

std::wstring StatusBarSurface::panelText(int panel) const
{
    return panel >= 0 && panel < int(texts_.size()) ? texts_[panel] : std::wstring();
}

void StatusBarSurface::refresh()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (bar_.panels[i].style == PanelStyle::Time)
            texts_[i] = timeText(now);
        else if (bar_.panels[i].style == PanelStyle::Date)
            texts_[i] = dateText(now);
    }
    InvalidateRect(handle(), nullptr, FALSE);
    SetTimer(handle(), kMinuteTimer, UINT(millisecondsToNextMinute(now.wSecond, now.wMilliseconds)), nullptr);
}

void StatusBarSurface::paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle(), &paint);
    const Scale& scale = window_.scale();
    const TextColours colours = readable(kButtonText, kButtonFace, currentScheme(), kTextContrast);
    RECT whole;
    GetClientRect(handle(), &whole);
    fill(dc, whole, colorRef(colours.ground));
    const HGDIOBJ oldFont = SelectObject(dc, fontFor(bar_.font, scale.dpi()));
    SetTextColor(dc, colorRef(colours.text));
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const RECT panel = scale.rect(panels_[i]);
        // A sunken panel: its top and left edge in shadow, bottom and right lit.
        const int line = scale.px(kFrame);
        fill(dc, {panel.left, panel.top, panel.right - line, panel.top + line}, GetSysColor(COLOR_3DSHADOW));
        fill(dc, {panel.left, panel.top, panel.left + line, panel.bottom - line}, GetSysColor(COLOR_3DSHADOW));
        fill(dc, {panel.left, panel.bottom - line, panel.right, panel.bottom}, GetSysColor(COLOR_3DHIGHLIGHT));
        fill(dc, {panel.right - line, panel.top, panel.right, panel.bottom}, GetSysColor(COLOR_3DHIGHLIGHT));
        const int inset = scale.px(kFrame + kInkMargin);
        RECT text{panel.left + inset, panel.top + line, panel.right - inset, panel.bottom - line};
        const UINT alignment = bar_.panels[i].alignment == Alignment::Centre ? DT_CENTER : DT_LEFT;
        DrawTextW(dc, texts_[i].c_str(), int(texts_[i].size()), &text,
                  alignment | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    EndPaint(handle(), &paint);
}

LRESULT StatusBarSurface::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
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
        layOut();
        refresh();
        return 0;
    default:
        return ControlSurface::message(message, wParam, lParam);
    }
}

} // namespace korvello::win32
