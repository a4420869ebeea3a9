// resource_check EXE PICTURES-FOLDER PROGRAM-ICON PRODUCT VERSION PUBLISHER
//
// Reads korvello.exe's resources the way Windows and the program itself find
// them, under Wine: each picture by name as RCDATA, byte for byte the file the
// artwork program wrote; the executable's icon as the first icon group, image
// for image PROGRAM-ICON and loading at every size Explorer asks for; the
// window's icon, image for image the picture folder's; the version resource's fields; and the manifest, which
// Windows' loader must accept. Prints one line per check and exits with 1
// when any fails.

#include "model/PictureAssets.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

int failures = 0;

void check(bool passed, const std::string& what)
{
    std::printf("%s: %s\n", passed ? "PASS" : "FAIL", what.c_str());
    if (!passed)
        ++failures;
}

std::string narrow(std::wstring_view text)
{
    std::string out(size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()), nullptr, nullptr);
    return out;
}

std::wstring widen(std::string_view text)
{
    std::wstring out(size_t(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()));
    return out;
}

std::vector<unsigned char> readFile(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> resourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type)
{
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return {};
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    return {bytes, bytes + SizeofResource(module, found)};
}

void checkPictures(HMODULE module, const std::wstring& folder)
{
    for (const auto& asset : korvello::kPictureAssets) {
        const std::string name(asset.name);
        const std::wstring file = folder + L"/" + widen(name) + (asset.kind == korvello::PictureKind::Icon ? L".ico" : L".bmp");
        const auto expected = readFile(file);
        const auto embedded = resourceBytes(module, widen(name).c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
        check(!expected.empty() && embedded == expected,
              "RCDATA " + name + " is " + narrow(file) + " byte for byte (" + std::to_string(embedded.size()) + " bytes)");
    }
}

BOOL CALLBACK keepFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first)
{
    *reinterpret_cast<std::wstring*>(first) = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(uintptr_t(name)) : name;
    return FALSE;
}

#pragma pack(push, 2)
// An icon group's entry: an icon file's directory entry with the image's
// resource id in place of its file offset.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The icon group `name` holds the icon file's images byte for byte.
void checkIconGroup(HMODULE module, const wchar_t* name, const std::wstring& path)
{
    // The icon file: a 6-byte header whose last word is the image count, then
    // 16-byte entries ending in the image's size and offset.
    const auto file = readFile(path);
    const auto group = resourceBytes(module, name, MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    const WORD count = file.size() >= 6 ? WORD(file[4] | file[5] << 8) : 0;
    bool same = count > 0 && group.size() == 6 + count * sizeof(GroupIconEntry) && std::memcmp(group.data(), file.data(), 6) == 0;
    for (WORD i = 0; same && i < count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof(entry), sizeof(entry));
        const unsigned char* fileEntry = file.data() + 6 + i * 16;
        DWORD offset;
        std::memcpy(&offset, fileEntry + 12, 4);
        const auto image = resourceBytes(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3)); // RT_ICON
        // The resource compiler fills in planes and bit count from the image
        // itself where the file leaves them 0; size, colours and bytes stay.
        same = std::memcmp(&entry, fileEntry, 4) == 0 && std::memcmp(&entry.bytes, fileEntry + 8, 4) == 0
            && offset + entry.bytes <= file.size()
            && image == std::vector<unsigned char>(file.begin() + offset, file.begin() + offset + entry.bytes);
    }
    check(same, "icon group " + narrow(name) + " holds " + narrow(path) + "'s " + std::to_string(count) + " images byte for byte");
}

// The icon loads at `size` from an image of that very size, not scaled.
bool loadsAt(HMODULE module, const wchar_t* name, int size)
{
    HICON icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, 0));
    ICONINFO info{};
    BITMAP bitmap{};
    const bool loaded = icon && GetIconInfo(icon, &info) && GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (icon)
        DestroyIcon(icon);
    return loaded && bitmap.bmWidth == size;
}

void checkIcons(HMODULE module, const std::wstring& folder, const std::wstring& programIcon)
{
    std::wstring first;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14), keepFirstName, LONG_PTR(&first)); // RT_GROUP_ICON
    check(_wcsicmp(first.c_str(), L"AppIcon") == 0, "the first icon group is AppIcon (got " + narrow(first) + ")");
    checkIconGroup(module, L"AppIcon", programIcon);
    for (const int size : {16, 24, 32, 48, 256})
        check(loadsAt(module, L"AppIcon", size), "the executable's icon loads at " + std::to_string(size) + " pixels");
    checkIconGroup(module, L"MainWindowIcon", folder + L"/MainWindowIcon.ico");
    check(loadsAt(module, L"MainWindowIcon", 16) && loadsAt(module, L"MainWindowIcon", 32),
          "the window's icon loads at 16 and 32 pixels");
}

std::wstring versionString(const std::vector<unsigned char>& block, const wchar_t* field)
{
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value)
        return {};
    return static_cast<const wchar_t*>(value);
}

void checkVersion(const std::wstring& exe, const std::wstring& product, const std::wstring& version, const std::wstring& publisher)
{
    std::vector<unsigned char> block(GetFileVersionInfoSizeW(exe.c_str(), nullptr));
    check(!block.empty() && GetFileVersionInfoW(exe.c_str(), 0, DWORD(block.size()), block.data()), "a version resource");
    if (block.empty())
        return;
    const struct {
        const wchar_t* field;
        std::wstring expected;
    } fields[] = {
        {L"ProductName", product},
        {L"ProductVersion", version},
        {L"FileVersion", version},
        {L"CompanyName", publisher},
        {L"OriginalFilename", L"korvello.exe"},
        {L"InternalName", L"korvello"},
    };
    for (const auto& field : fields)
        check(versionString(block, field.field) == field.expected,
              "version " + narrow(field.field) + " \"" + narrow(versionString(block, field.field)) + "\", want \"" + narrow(field.expected) + "\"");
    const std::wstring description = versionString(block, L"FileDescription");
    check(description.starts_with(product), "version FileDescription \"" + narrow(description) + "\" names the product");
    const std::wstring copyright = versionString(block, L"LegalCopyright");
    check(copyright.starts_with(L"Copyright \u00A9 ") && copyright.ends_with(L" " + publisher),
          "version LegalCopyright \"" + narrow(copyright) + "\"");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    const unsigned major = std::stoul(version), minor = std::stoul(version.substr(version.find(L'.') + 1));
    check(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed
              && fixed->dwFileVersionMS == (major << 16 | minor) && fixed->dwProductVersionMS == (major << 16 | minor)
              && fixed->dwFileType == VFT_APP,
          "version numbers " + narrow(version) + ".0.0 of an application");
}

void checkManifest(HMODULE module, const std::wstring& exe)
{
    const auto manifest = resourceBytes(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    const std::string text(manifest.begin(), manifest.end());
    check(text.find("PerMonitorV2, PerMonitor") != std::string::npos, "the manifest asks for per-monitor DPI awareness 2, else 1");
    check(text.find("level=\"asInvoker\"") != std::string::npos, "the manifest runs as the invoker");
    // What the loader does with it when the program starts.
    ACTCTXW context{};
    context.cbSize = sizeof(context);
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = exe.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE activation = CreateActCtxW(&context);
    check(activation != INVALID_HANDLE_VALUE, "Windows' loader accepts the manifest as an activation context");
    if (activation != INVALID_HANDLE_VALUE)
        ReleaseActCtx(activation);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: resource_check EXE PICTURES-FOLDER PROGRAM-ICON PRODUCT VERSION PUBLISHER\n");
        return 2;
    }
    const std::wstring exe = argv[1];
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    check(module != nullptr, "loads " + narrow(exe) + " for its resources");
    if (!module)
        return 1;
    checkPictures(module, argv[2]);
    checkIcons(module, argv[2], argv[3]);
    checkVersion(exe, argv[4], argv[5], argv[6]);
    checkManifest(module, exe);
    std::printf("resource checks: %d failing\n", failures);
    return failures == 0 ? 0 : 1;
}
