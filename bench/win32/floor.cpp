// The floor under Wine: the least a Win32 program does to show the same
// splash picture, a borderless 394x294 window without a taskbar entry,
// centred, painting the splash BMP embedded in its executable by the same
// resources as korvello.exe. Korvello's start-up under Wine is measured
// against this (bench/wine). Ends when its window is closed.

#include <windows.h>

#include <cstring>

namespace {

// The splash BMP's bitmap header and pixels, as mapped with the executable.
const BITMAPINFO* splash = nullptr;
const void* splashBits = nullptr;

void findSplash()
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, L"SplashPicture", MAKEINTRESOURCEW(10)); // RT_RCDATA
    const auto* file = found ? static_cast<const char*>(LockResource(LoadResource(module, found))) : nullptr;
    if (!file)
        return;
    BITMAPFILEHEADER header;
    std::memcpy(&header, file, sizeof header);
    splash = reinterpret_cast<const BITMAPINFO*>(file + sizeof header);
    splashBits = file + header.bfOffBits;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (splash)
            SetDIBitsToDevice(dc, 0, 0, 394, 294, 0, 0, 0, 294, splashBits, splash, DIB_RGB_COLORS);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main()
{
    findSplash();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.lpszClassName = L"BenchFloor";
    RegisterClassW(&windowClass);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 394) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - 294) / 2;
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"BenchFloor", L"floor", WS_POPUP, left, top, 394, 294, nullptr,
                                  nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
