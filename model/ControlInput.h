#pragma once
// What the user's raw input means to a control: which keys click it, which
// turn a tab strip, when a pointer press and release make a click, and the
// pointer's shape over it. A binding translates its platform's events into
// these terms and acts on the answer; the rules live here once.

#include "model/Description.h"

#include <optional>

namespace korvello {

// The keys a control answers; every other key is Other.
enum class Key { Space, Return, Enter, Tab, Left, Right, Up, Down, Escape, Other };

// A completed click, or a key that clicks; a mouse click whose press was the
// second of a double-click says so.
enum class ClickKind { Single, SecondOfDouble };

// The pointer's shape while it rests over a control.
enum class Cursor { Arrow, Hand };

// The controls a person can click: a button, and a picture box that has a
// Click handler (the sponsorship banner).
bool clickable(const ControlDesc& control);

// The pointing hand over what a click acts on that does not look like a
// button; the arrow everywhere else.
Cursor cursorOver(const ControlDesc& control);

// Space, Return and Enter belong to a clickable control that has the focus:
// they click it, and no other part of the window sees them.
bool takesKey(const ControlDesc& control, Key key);
// When a key the control takes clicks it, as a desktop's push button does:
// Return and Enter as they go down, once however long the key is held;
// Space as it comes up after going down on the control, which shows held
// down meanwhile.
enum class KeyClick { None, OnPress, OnRelease };
KeyClick keyClick(const ControlDesc& control, Key key);

// Left and Right belong to a focused tab strip, and on a strip down the right
// edge Up and Down too, even where they find no tab beyond the last.
bool tabStripTakesKey(const TabbedContainer& tabs, Key key);
// The tab a key on a focused tab strip turns to: Left and Right to the
// neighbouring tab, and on a strip down the right edge Up and Down too; it
// stops at the ends. Nothing for any other key.
std::optional<int> tabAfterKey(const TabbedContainer& tabs, Key key, int current);

// A mouse press and its release on one control: a click completes when the
// primary button goes down on the control and comes up over it. Released
// elsewhere, or after the control lost the pointer, it is none.
class PointerPress {
public:
    // `secondOfDouble`: the platform delivered this press as a double-click's
    // second.
    void press(bool primaryButton, bool secondOfDouble);
    // The click the release completes, if any; the press ends either way.
    std::optional<ClickKind> release(bool primaryButton, bool over);
    // The pointer was taken away (another window grabbed it).
    void cancel() { pressed_ = false; }
    bool pressed() const { return pressed_; }

private:
    bool pressed_ = false;
    bool secondOfDouble_ = false;
};

} // namespace korvello
