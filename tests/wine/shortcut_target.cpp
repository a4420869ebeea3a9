// shortcut_target LINK: prints what a shell shortcut (.lnk) starts, as the
// Start menu reads it: the target's path on the first line, the icon's file
// and index ("path,0") on the second.

#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

// Converts to UTF-8 in two calls, the first only measuring. The explicit length leaves out the
// terminator, so empty text measures 0 and prints a bare newline.
void printLine(const std::wstring& text)
{
    std::string out(size_t(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), int(out.size()), nullptr, nullptr);
    std::printf("%s\n", out.c_str());
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: shortcut_target LINK\n");
        return 2;
    }
    // Must come before the shell link is created; a failure here returns with nothing to undo.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH] = L"";
    wchar_t icon[MAX_PATH] = L"";
    int iconIndex = -1;
    // The chain stops at the first failure, so each pointer is used only once the call before has
    // set it, and the link is loaded before its fields are read.
    const bool read = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                 reinterpret_cast<void**>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
        && SUCCEEDED(file->Load(argv[1], STGM_READ)) && SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0))
        && SUCCEEDED(link->GetIconLocation(icon, MAX_PATH, &iconIndex));
    // Released on success and failure alike, before COM is shut down; a pointer the chain never
    // reached is still null.
    if (file)
        file->Release();
    if (link)
        link->Release();
    CoUninitialize();
    if (!read) {
        std::fprintf(stderr, "shortcut_target: cannot read the shortcut\n");
        return 1;
    }
    printLine(target);
    // An empty icon path still gives a second line, such as ",0".
    printLine(std::wstring(icon) + L"," + std::to_wstring(iconIndex));
    return 0;
}
