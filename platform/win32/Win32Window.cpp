// Sections: building and placing the controls; the window on the desktop;
// the controls' states; painting; keys and clicks; the form's messages; what
// a test reads.

#include "platform/win32/Win32Window.h"

#include "model/HitTest.h"
#include "model/Paint.h"
#include "model/Rules.h"
#include "model/Units.h"
#include "model/WindowScale.h"
#include "platform/win32/Accessibility.h"
#include "platform/win32/Colours.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Keys.h"
#include "platform/win32/GdiSurface.h"
#include "platform/win32/PictureBoxSurface.h"
#include "platform/win32/StatusBarSurface.h"
#include "platform/win32/TabbedSurface.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32WindowSystem.h"

#include <algorithm>
#include <utility>

namespace korvello::win32 {

namespace {

DWORD styleFor(const FormDesc& form)
{
    if (form.borderStyle == BorderStyle::None)
        return WS_POPUP | WS_CLIPCHILDREN;
    // A fixed single border: a caption, no sizing frame.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (form.controlBox)
        style |= WS_SYSMENU;
    if (form.controlBox && form.minButton)
        style |= WS_MINIMIZEBOX;
    if (form.controlBox && form.maxButton)
        style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD extendedStyleFor(bool taskbarEntry) { return taskbarEntry ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW; }

} // namespace

// --- Building and placing the controls ------------------------------------

Win32Window::Win32Window(Win32WindowSystem& system, const FormDesc& form, bool taskbarEntry, WindowEvents& events)
    : system_(system), extendedStyle_(extendedStyleFor(taskbarEntry)), form_(form), events_(events), pictures_(form)
{
    // Made at the described place at 96 dpi, then placed again at the scale
    // of the monitor it lies on.
    const int left = pixelsFromTwips(form.clientLeft);
    const int top = pixelsFromTwips(form.clientTop);
    RECT outer{left, top, left + pixelsFromTwips(form.clientWidth), top + pixelsFromTwips(form.clientHeight)};
    AdjustWindowRectEx(&outer, styleFor(form), FALSE, extendedStyle_);
    create(extendedStyle_, styleFor(form), wide(form.caption).c_str(), outer, nullptr);
    scale_ = Scale(drawnDpi(MonitorFromWindow(handle(), MONITOR_DEFAULTTOPRIMARY), int(GetDpiForWindow(handle()))));
    setIcons();
    controls_.reserve(form.controls.size());
    build(form.name, handle());
    layout();
    // Focus marks show from the start, not only once the keyboard is used.
    SendMessageW(handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    system_.added(this);
}

Win32Window::~Win32Window()
{
    system_.removed(this);
    destroying_ = true;
    if (handle())
        DestroyWindow(handle());
    controls_.clear();
}

void Win32Window::build(std::string_view container, HWND parent)
{
    // Topmost first: each window goes beneath those made before it.
    for (const ControlDesc* control : stackingOrder(form_, container)) {
        LiveControl live{control, nullptr, {}, false, 0};
        HWND childParent = nullptr;
        if (const auto* box = control->as<PictureBox>()) {
            live.surface = std::make_unique<PictureBoxSurface>(*this, *control, *box, parent);
            childParent = live.surface->handle();
        } else if (const auto* tabs = control->as<TabbedContainer>()) {
            live.surface = std::make_unique<TabbedSurface>(*this, *control, *tabs, parent);
            childParent = live.surface->handle();
        } else if (const auto* bar = control->as<StatusBar>()) {
            live.surface = std::make_unique<StatusBarSurface>(*this, *control, *bar, parent);
        } else if (const auto* button = control->as<CommandButton>()) {
            live.window = CreateWindowExW(0, L"BUTTON", wide(button->caption).c_str(),
                                          WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON, 0, 0, 0, 0, parent,
                                          nullptr, GetModuleHandleW(nullptr), nullptr);
        }
        if (live.surface)
            live.window = live.surface->handle();
        if (live.window)
            SetWindowPos(live.window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        controls_.push_back(std::move(live));
        if (childParent)
            build(control->name, childParent);
    }
}

// Every window carries the program's icon, the borderless ones too: a
// desktop shows it wherever it lists or switches windows. Sized for the
// monitor the window is on, whose scale the desktop draws its title bar at.
void Win32Window::setIcons()
{
    const int dpi = int(GetDpiForWindow(handle()));
    SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon(true, dpi)));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcon(false, dpi)));
}

// Device pixels, the outer frame round the client area drawn at `dpi`; the
// desktop draws the frame itself at its monitor's `frameDpi`.
SIZE Win32Window::outerSize(int dpi, int frameDpi) const
{
    const Scale scale(dpi);
    RECT frame{0, 0, scale.fromTwips(form_.clientWidth), scale.fromTwips(form_.clientHeight)};
    AdjustWindowRectExForDpi(&frame, styleFor(form_), FALSE, extendedStyle_, UINT(frameDpi));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The monitor's scale, or the largest below it at which the whole window
// fits the monitor's work area (the screen less its taskbar).
int Win32Window::drawnDpi(HMONITOR monitor, int monitorDpi) const
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return monitorDpi;
    const RECT& work = info.rcWork;
    return fittingDpi(monitorDpi, [&](int dpi) {
        const SIZE outer = outerSize(dpi, monitorDpi);
        return outer.cx <= work.right - work.left && outer.cy <= work.bottom - work.top;
    });
}

// Every window at the current scale: the form's client area, the controls'
// places and the buttons' font.
void Win32Window::layout()
{
    const SIZE outer = outerSize(scale_.dpi(), int(GetDpiForWindow(handle())));
    SetWindowPos(handle(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (LiveControl& control : controls_) {
        if (auto* surface = dynamic_cast<ControlSurface*>(control.surface.get())) {
            surface->place();
        } else if (control.window) {
            const RECT place = placeInContainer(*control.description);
            SetWindowPos(control.window, nullptr, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(kDefaultWindowFont, scale_.dpi())),
                         TRUE);
        }
    }
}

const Win32Window::LiveControl* Win32Window::find(std::string_view name) const
{
    const auto at = std::find_if(controls_.begin(), controls_.end(),
                                 [name](const LiveControl& control) { return control.description->name == name; });
    return at == controls_.end() ? nullptr : &*at;
}

Win32Window::LiveControl* Win32Window::find(std::string_view name)
{
    return const_cast<LiveControl*>(std::as_const(*this).find(name));
}

RECT Win32Window::deviceRect(const ControlDesc& control) const { return scale_.rect(rectInForm(form_, control)); }

RECT Win32Window::deviceClient(const ControlDesc& control) const
{
    const Rect outer = rectInForm(form_, control);
    const Rect client = clientArea(control); // twips
    return scale_.rect({outer.left + pixelsFromTwips(client.left), outer.top + pixelsFromTwips(client.top),
                        pixelsFromTwips(client.width), pixelsFromTwips(client.height)});
}

RECT Win32Window::placeInContainer(const ControlDesc& control) const
{
    RECT place = deviceRect(control);
    if (const ControlDesc* container = findControl(form_, control.in)) {
        const RECT client = deviceClient(*container);
        OffsetRect(&place, -client.left, -client.top);
    }
    return place;
}

const ControlDesc* Win32Window::controlOf(HWND window) const
{
    for (; window && window != handle(); window = GetParent(window))
        for (const LiveControl& control : controls_)
            if (control.window == window)
                return control.description;
    return nullptr;
}

// --- The window on the desktop ---------------------------------------------

void Win32Window::show()
{
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    applyFocus();
}

void Win32Window::hide()
{
    rememberFocus();
    ShowWindow(handle(), SW_HIDE);
}

// The core counts the client area at 96 dpi; on a denser monitor the
// client area's excess is counted with the frame's right and bottom, so that
// the outer size is what the screen shows.
Margins Win32Window::frame()
{
    RECT client{0, 0, scale_.fromTwips(form_.clientWidth), scale_.fromTwips(form_.clientHeight)};
    RECT outer = client;
    AdjustWindowRectExForDpi(&outer, styleFor(form_), FALSE, extendedStyle_, GetDpiForWindow(handle()));
    return {int(client.left - outer.left), int(client.top - outer.top),
            int(outer.right - client.right) + client.right - pixelsFromTwips(form_.clientWidth),
            int(outer.bottom - client.bottom) + client.bottom - pixelsFromTwips(form_.clientHeight)};
}

Point Win32Window::clientOrigin()
{
    POINT origin{0, 0};
    ClientToScreen(handle(), &origin);
    return {int(origin.x), int(origin.y)};
}

void Win32Window::setOuterLeft(double twips)
{
    RECT outer;
    GetWindowRect(handle(), &outer);
    moveOuter({nearestPixel(twips), int(outer.top)});
}

void Win32Window::setOuterTop(double twips)
{
    RECT outer;
    GetWindowRect(handle(), &outer);
    moveOuter({int(outer.left), nearestPixel(twips)});
}

void Win32Window::moveOuter(Point topLeft)
{
    SetWindowPos(handle(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- The controls' states --------------------------------------------------

void Win32Window::setControlShown(const ControlDesc& control, bool shown)
{
    LiveControl* live = find(control.name);
    if (!live)
        return;
    live->shown = shown;
    if (!live->window) {
        // Drawn by its container: that part of the container is drawn again.
        const LiveControl* container = find(control.in);
        HWND containerWindow = container ? container->window : handle();
        const RECT area = placeInContainer(control);
        InvalidateRect(containerWindow, &area, FALSE);
        return;
    }
    HWND focus = GetFocus();
    const bool hadFocus = focus && (focus == live->window || IsChild(live->window, focus));
    ShowWindow(live->window, shown ? SW_SHOWNA : SW_HIDE);
    // The keyboard leaves a control that is no longer drawn for the next one.
    if (!shown && hadFocus)
        events_.focusStep(controlOf(focus), true);
}

void Win32Window::setCurrentTab(const ControlDesc& control, int tab)
{
    LiveControl* live = find(control.name);
    if (!live)
        return;
    live->currentTab = tab;
    if (auto* tabs = dynamic_cast<TabbedSurface*>(live->surface.get()))
        tabs->stripChanged();
}

int Win32Window::currentTab(std::string_view tabbedContainer) const
{
    const LiveControl* live = find(tabbedContainer);
    return live ? live->currentTab : kNoTab;
}

bool Win32Window::visible(std::string_view control) const { return controlShown(control); }

void Win32Window::setTimerInterval(const ControlDesc& control, int milliseconds)
{
    const UINT_PTR id = timerId(control.name);
    // Without a window, SetTimer would make a timer of the whole thread.
    if (!handle())
        return;
    if (milliseconds > 0)
        SetTimer(handle(), id, UINT(milliseconds), nullptr);
    else
        KillTimer(handle(), id);
}

void Win32Window::focus(const ControlDesc& control)
{
    focused_ = &control;
    if (GetActiveWindow() == handle())
        applyFocus();
}

void Win32Window::applyFocus()
{
    const LiveControl* live = focused_ ? find(focused_->name) : nullptr;
    SetFocus(live && live->window ? live->window : handle());
}

void Win32Window::rememberFocus()
{
    HWND focus = GetFocus();
    if (focus && IsChild(handle(), focus))
        if (const ControlDesc* control = controlOf(focus))
            focused_ = control;
}

const ControlDesc* Win32Window::focusedControl() const
{
    HWND focus = GetFocus();
    return focus && IsChild(handle(), focus) ? controlOf(focus) : nullptr;
}

// --- Painting ---------------------------------------------------------------

LivePanelNeeds Win32Window::panelNeeds() const
{
    for (const LiveControl& live : controls_)
        if (const auto* bar = dynamic_cast<const StatusBarSurface*>(live.surface.get()))
            return bar->needs();
    return {};
}

void Win32Window::paintOn(HDC dc, POINT origin, const RECT& bounds)
{
    const Scheme scheme = currentScheme();
    const PaintState state{
        .states = *this,
        .dpi = scale_.dpi(),
        .scheme = scheme,
        .highlight = highlight(),
        .focused = focusedControl(),
        .panelText = [this](const ControlDesc& bar, int panel) { return panelText(bar.name, panel); },
        .edges = edges(),
        .panelNeeds = panelNeeds(),
        .lines = &lines_,
    };
    GdiMeasure measure(scale_.dpi());
    const std::vector<PaintOp> ops = paintWindow(form_, state, measure);
    runPaintList(dc, ops, {int(origin.x), int(origin.y)}, bounds, scale_.dpi(), pictures_);
}

void Win32Window::paintClient(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    POINT origin{0, 0};
    MapWindowPoints(window, handle(), &origin, 1);
    paintOn(dc, origin, paint.rcPaint);
    EndPaint(window, &paint);
}

void Win32Window::paintBorder(HWND window)
{
    HDC dc = GetWindowDC(window);
    RECT outer;
    GetWindowRect(window, &outer);
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -outer.left, -outer.top);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    POINT origin{outer.left, outer.top};
    ScreenToClient(handle(), &origin);
    paintOn(dc, origin, {0, 0, outer.right - outer.left, outer.bottom - outer.top});
    ReleaseDC(window, dc);
}

// --- Keys and clicks --------------------------------------------------------

bool Win32Window::keyDown(HWND target, WPARAM key)
{
    const ControlDesc* control = controlOf(target);
    if (key == VK_TAB) {
        events_.focusStep(control, GetKeyState(VK_SHIFT) >= 0);
        return true;
    }
    // The desktop's buttons take Space themselves; Return clicks them too.
    if (control && control->kind() == Kind::CommandButton && keyOf(key) == Key::Return &&
        takesKey(*control, Key::Return)) {
        events_.clicked(*control);
        return true;
    }
    return false;
}

void Win32Window::buttonClicked(HWND button)
{
    if (const ControlDesc* control = controlOf(button))
        mouseClicked(*control);
}

void Win32Window::mouseClicked(const ControlDesc& control)
{
    if (system_.secondPress())
        events_.doubleClicked(control);
    else
        events_.clicked(control);
}

// --- The form's messages ---------------------------------------------------

LRESULT Win32Window::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT:
        paintClient(handle());
        return 0;
    case WM_ACTIVATE:
        // The control that had the keyboard gets it back, not the form.
        if (LOWORD(wParam) == WA_INACTIVE)
            rememberFocus();
        else
            applyFocus();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            buttonClicked(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_TIMER:
        for (const ControlDesc& control : form_.controls)
            if (control.kind() == Kind::Timer && timerId(control.name) == wParam)
                events_.ticked(control);
        return 0;
    case WM_CLOSE:
        events_.closeRequested();
        return 0;
    case WM_DESTROY:
        if (!destroying_)
            events_.destroyedOutside();
        return 0;
    case WM_GETOBJECT:
        return answerGetObject(*this, wParam, lParam);
    case WM_DISPLAYCHANGE:
        system_.screensChanged();
        return 0;
    case WM_GETDPISCALEDSIZE: {
        // The size the window will have on the monitor it is moving to, so
        // that the desktop's suggested place for it fits it and a drag
        // across monitors does not jump.
        const int dpi = drawnDpi(MonitorFromWindow(handle(), MONITOR_DEFAULTTONEAREST), int(wParam));
        *reinterpret_cast<SIZE*>(lParam) = outerSize(dpi, int(wParam));
        return TRUE;
    }
    case WM_DPICHANGED: {
        // The desktop's suggested rectangle holds the window where the user
        // dragged it, sized as WM_GETDPISCALEDSIZE answered.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        scale_ = Scale(drawnDpi(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST), HIWORD(wParam)));
        pictures_.scaleChanged();
        SetWindowPos(handle(), nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        layout();
        setIcons();
        RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        system_.screensChanged();
        return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_TIMECHANGE:
        // Sent to top-level windows alone: the status bar's time and date
        // follow a new clock or new formats.
        for (const LiveControl& live : controls_)
            if (dynamic_cast<const StatusBarSurface*>(live.surface.get()))
                SendMessageW(live.window, message, wParam, lParam);
        return Surface::message(message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        // System colours are looked up as each control paints.
        RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        return 0;
    default:
        return Surface::message(message, wParam, lParam);
    }
}

// --- What a test reads -----------------------------------------------------

HWND Win32Window::controlHandle(std::string_view control) const
{
    const LiveControl* live = find(control);
    return live ? live->window : nullptr;
}

bool Win32Window::controlShown(std::string_view control) const
{
    const LiveControl* live = find(control);
    return live && live->shown;
}

std::string Win32Window::caption(std::string_view control) const
{
    const LiveControl* live = find(control);
    if (!live)
        return {};
    if (live->window && live->description->kind() == Kind::CommandButton) {
        wchar_t text[256] = {};
        GetWindowTextW(live->window, text, 256);
        return utf8(text);
    }
    if (const auto* label = live->description->as<Label>())
        return std::string(label->caption);
    return {};
}

std::string Win32Window::panelText(std::string_view bar, int panel) const
{
    const LiveControl* live = find(bar);
    const auto* surface = live ? dynamic_cast<const StatusBarSurface*>(live->surface.get()) : nullptr;
    return surface ? surface->panelText(panel) : std::string();
}

UINT_PTR Win32Window::timerId(std::string_view timer) const
{
    // Numbered by the control's place in the description, from 1.
    for (std::size_t i = 0; i < form_.controls.size(); ++i)
        if (form_.controls[i].name == timer)
            return i + 1;
    return 0;
}

POINT Win32Window::tabCentre(std::string_view tabs, int tab) const
{
    const LiveControl* live = find(tabs);
    const auto* surface = live ? dynamic_cast<const TabbedSurface*>(live->surface.get()) : nullptr;
    return surface ? surface->tabCentre(tab) : POINT{0, 0};
}

} // namespace korvello::win32
