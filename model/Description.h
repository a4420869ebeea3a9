#pragma once
// Form and control descriptions: the records every window is built from.
// Positions and sizes are twips, relative to the container's client area;
// each kind's properties start at that kind's defaults.

#include "model/Colour.h"
#include "model/Font.h"
#include "model/Runtime.h"

#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace korvello {

enum class BorderStyle { None = 0, FixedSingle = 1 };
enum class Appearance { Flat = 0, ThreeD = 1 };
enum class BackStyle { Transparent = 0, Opaque = 1 };
enum class Alignment { Left = 0, Right = 1, Centre = 2 };
enum class TabOrientation { Top = 0, Right = 3 };

struct PictureBox {
    Colour backColor = kButtonFace;
    Colour foreColor = kButtonText;
    BorderStyle borderStyle = BorderStyle::FixedSingle;
    Appearance appearance = Appearance::ThreeD;
    std::string_view picture{}; // a picture asset's name, or empty
    Handler click = nullptr;
};

struct CommandButton {
    std::string_view caption{};
    Handler click = nullptr;
};

struct TabbedContainer {
    int tabs = 0;
    int tabsPerRow = 0;
    TabOrientation tabOrientation = TabOrientation::Top;
    int tabHeight = 0; // twips: the thickness of the tab strip
    std::span<const std::string_view> tabCaptions{};
    Font font{};
    Colour foreColor = kButtonText;
    Colour backColor = kButtonFace;
};

enum class PanelStyle { Text = 0, Time = 5, Date = 6 };

struct Panel {
    PanelStyle style = PanelStyle::Text;
    int width = 0; // twips
    std::string_view text{};
    // Panels 1, 3 and 4 centre their text; panel 2 keeps it to the left.
    Alignment alignment = Alignment::Left;
};

// Docked to the bottom edge of the form's client area, across its width.
struct StatusBar {
    Font font{};
    std::span<const Panel> panels{};
};

struct Label {
    std::string_view caption{};
    Alignment alignment = Alignment::Left;
    BackStyle backStyle = BackStyle::Opaque;
    Colour backColor = kButtonFace;
    Colour foreColor = kButtonText;
    BorderStyle borderStyle = BorderStyle::None;
    Appearance appearance = Appearance::ThreeD;
    Font font{};
};

struct Image {
    std::string_view picture{};
};

struct Timer {
    int interval = 0; // milliseconds; 0: no ticks
    Handler timer = nullptr;
};

// The index of each kind in Properties is its Kind.
using Properties = std::variant<PictureBox, CommandButton, TabbedContainer, StatusBar, Label, Image, Timer>;
enum class Kind { PictureBox, CommandButton, TabbedContainer, StatusBar, Label, Image, Timer };
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(Kind::Timer), Properties>, Timer>);

inline constexpr int kNoTab = -1;
inline constexpr int kNoTabIndex = -1;

struct ControlDesc {
    std::string_view name{};
    std::string_view in{}; // the container: the form's name or a control's
    int tab = kNoTab;    // for a member of a tabbed container: the tab it lies on
    int left = 0;        // twips
    int top = 0;
    int width = 0;
    int height = 0;
    int tabIndex = kNoTabIndex;
    Properties properties{};

    constexpr Kind kind() const { return static_cast<Kind>(properties.index()); }
    template <typename T> constexpr const T* as() const { return std::get_if<T>(&properties); }
};

struct FormDesc {
    std::string_view name{};
    std::string_view caption{};
    int clientLeft = 0; // twips, screen position before the Load handler moves it
    int clientTop = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    BorderStyle borderStyle = BorderStyle::FixedSingle;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool showInTaskbar = true;
    std::string_view icon{};
    Handler load = nullptr;
    // What a close command of the desktop (not of this program) does; without
    // one the window is destroyed.
    Handler close = nullptr;
    std::span<const ControlDesc> controls{}; // in stacking order, topmost first
};

struct Project {
    std::span<const FormDesc* const> forms{};
    std::string_view startupForm{};
};

} // namespace korvello
