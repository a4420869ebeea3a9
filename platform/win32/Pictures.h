#pragma once
// The built-in pictures: the picture files embedded byte for byte as RCDATA
// resources named by their picture names, decoded by the core's decoder for
// the window that shows them when the window is made, and let go with it;
// the program's icon from its ICON resource.

#include "model/Description.h"
#include "model/Paint.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

namespace korvello::win32 {

// The pictures a window's description names, and the parts of them the
// window draws, each enlarged to its size at the window's scale once.
class WindowPictures {
public:
    explicit WindowPictures(const FormDesc& form);
    ~WindowPictures();
    WindowPictures(const WindowPictures&) = delete;
    WindowPictures& operator=(const WindowPictures&) = delete;

    // The operation's part of its picture as large as the operation's
    // rectangle, at the core's scale (model/PictureScaling.h); null for a
    // picture the window does not have. Owned by this object.
    HBITMAP enlarged(const PictureOp& op);
    // Lets go of the enlarged parts: at the new scale they are made again.
    void scaleChanged();

private:
    struct Decoded {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels; // 0xffRRGGBB, top row first
    };
    // The picture, its part's left, top, width and height, and the size
    // drawn.
    using Key = std::tuple<std::string_view, int, int, int, int, int, int>;

    std::map<std::string_view, Decoded, std::less<>> decoded_;
    std::map<Key, HBITMAP> enlarged_;
};

// The window icon at the desktop's big or small size for a monitor of `dpi`.
HICON programIcon(bool big, int dpi);

} // namespace korvello::win32
