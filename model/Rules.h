#pragma once
// The rules that decide, from the descriptions, what lies where: lookups,
// containment, tab membership, stacking, keyboard order, client areas and
// the part of a picture that is drawn.

#include "model/Description.h"
#include "model/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvello {

constexpr bool hasOwnWindow(Kind kind) { return kind != Kind::Label && kind != Kind::Image && kind != Kind::Timer; }
constexpr bool takesFocus(Kind kind)
{
    return kind == Kind::PictureBox || kind == Kind::CommandButton || kind == Kind::TabbedContainer;
}
constexpr bool isContainer(Kind kind) { return kind == Kind::PictureBox || kind == Kind::TabbedContainer; }
constexpr bool needsTabIndex(Kind kind) { return kind != Kind::Image && kind != Kind::Timer; }

// Null when there is no such form or control.
const FormDesc* findForm(const Project& project, std::string_view name);
const ControlDesc* findControl(const FormDesc& form, std::string_view name);

// A container's children, topmost first, as the description lists them.
std::vector<const ControlDesc*> children(const FormDesc& form, std::string_view container);
// The same children in the order they lie, topmost first: the windowed ones
// above the windowless ones, each group in listed order.
std::vector<const ControlDesc*> stackingOrder(const FormDesc& form, std::string_view container);
// The focus-taking controls in ascending TabIndex.
std::vector<const ControlDesc*> keyboardOrder(const FormDesc& form);

// The live state that decides what is shown.
class ControlStates {
public:
    virtual ~ControlStates() = default;
    virtual bool visible(std::string_view control) const = 0;
    virtual int currentTab(std::string_view tabbedContainer) const = 0;
};

// Own Visible, container shown, and for a tab member its tab current.
bool isShown(const FormDesc& form, const ControlStates& states, std::string_view control);
// The same for a control whose container (null: the form) is known shown:
// its own Visible, and for a tab member its tab current. Walks that go down
// from the form through shown containers only ask this.
bool showsInContainer(const ControlStates& states, const ControlDesc& control, const ControlDesc* container);
// The next (or previous) focus-taking control the keyboard reaches (shown, and
// seen: model/Covering.h) after `current`, wrapping round; from no control,
// the first (or last). Null when none is reached.
const ControlDesc* nextInKeyboardOrder(const FormDesc& form, const ControlStates& states,
                                       const ControlDesc* current, bool forward);

// Pixels at 96 dpi, a PictureBox's or Label's border on each side: a sunken
// three-dimensional edge of two, a flat line of one.
int borderPixels(BorderStyle style, Appearance appearance);
// Pixels at 96 dpi, the control's rectangle in its container's client area.
Rect pixelRect(const ControlDesc& control);
// Twips, relative to the control's own top-left: its rectangle less its border.
Rect clientArea(const ControlDesc& control);
// The picture asset a PictureBox or an Image shows; empty for none.
std::string_view pictureOf(const ControlDesc& control);
// Pixels of the control's picture that are drawn: the picture at the client
// area's top-left, cut to the client area and to every container's.
Rect visiblePicturePart(const FormDesc& form, const ControlDesc& control);

// Every fault of the descriptions, each naming its form and control; empty
// when the project can be built.
std::vector<std::string> validate(const Project& project);
std::vector<std::string> validate(const FormDesc& form);

// What shows through a control whose back is transparent: its container's
// back colour, and for a control placed on the form itself the form's, the
// button face.
Colour groundBehind(const FormDesc& form, const ControlDesc& control);

} // namespace korvello
