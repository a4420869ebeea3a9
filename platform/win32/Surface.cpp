/*
 * Ties each window of one shared class to the C++ object that makes it. create() hands the object
 * to the window procedure, which stores it in the window's user data at WM_NCCREATE and takes it
 * out at WM_NCDESTROY. In between, messages go to the object's virtual message(); outside that
 * span they get the default handling.
 */
#include "platform/win32/Surface.h"

namespace korvello::win32 {

namespace {
constexpr const wchar_t* kClassName = L"KorvelloSurface";
} // namespace

ATOM Surface::windowClass()
{
    // Registered once, at the first call. A failure is kept too, as atom 0, and create() then
    // makes no window.
    static const ATOM registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kClassName;
        // Every pixel is painted in WM_PAINT: no background brush, so
        // nothing flickers between the erase and the paint.
        windowClass.hbrBackground = nullptr;
        return RegisterClassExW(&windowClass);
    }();
    return registered;
}

Surface::~Surface()
{
    if (handle_) {
        // The tie is cut first: the derived object is already gone here, and the messages
        // DestroyWindow sends must not reach it.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

Surface* Surface::of(HWND window)
{
    // Another class may keep anything in its user data, so the class is checked before the value
    // is taken for a Surface.
    if (!window || GetClassLongPtrW(window, GCW_ATOM) != windowClass())
        return nullptr;
    return reinterpret_cast<Surface*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Surface::create(DWORD exStyle, DWORD style, const wchar_t* title, const RECT& place, HWND parent)
{
    if (!windowClass())
        return;
    CreateWindowExW(exStyle, kClassName, title, style, place.left, place.top, place.right - place.left,
                    place.bottom - place.top, parent, nullptr, GetModuleHandleW(nullptr), this);
}

LRESULT Surface::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT CALLBACK Surface::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* surface = static_cast<Surface*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        surface->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(surface));
    }
    // Still null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO.
    auto* surface = reinterpret_cast<Surface*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!surface)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // With handle_ null, the destructor does not destroy the window a second time.
        surface->handle_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return surface->message(message, wParam, lParam);
}

} // namespace korvello::win32
