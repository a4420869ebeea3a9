/*
 * Answers about keys and the cursor are worked out from a control's description, which stays
 * unchanged. They rest on clickable, so a picture box without a handler gets neither the hand nor
 * the keys. PointerPress alone holds state, from a press to its release.
 */
#include "model/ControlInput.h"

namespace korvello {

bool clickable(const ControlDesc& control)
{
    if (const auto* box = control.as<PictureBox>())
        return box->click != nullptr;
    // A button counts even while its click handler is null.
    return control.kind() == Kind::CommandButton;
}

Cursor cursorOver(const ControlDesc& control)
{
    return control.kind() == Kind::PictureBox && clickable(control) ? Cursor::Hand : Cursor::Arrow;
}

bool takesKey(const ControlDesc& control, Key key)
{
    return (key == Key::Space || key == Key::Return || key == Key::Enter) && clickable(control);
}

KeyClick keyClick(const ControlDesc& control, Key key)
{
    if (!takesKey(control, key))
        return KeyClick::None;
    return key == Key::Space ? KeyClick::OnRelease : KeyClick::OnPress;
}

bool tabStripTakesKey(const TabbedContainer& tabs, Key key)
{
    const bool along = tabs.tabOrientation == TabOrientation::Right && (key == Key::Up || key == Key::Down);
    return key == Key::Left || key == Key::Right || along;
}

std::optional<int> tabAfterKey(const TabbedContainer& tabs, Key key, int current)
{
    if (!tabStripTakesKey(tabs, key))
        return std::nullopt;
    const int tab = current + (key == Key::Left || key == Key::Up ? -1 : 1);
    // With three tabs, Right on tab 2 gives 3 and so no tab, though tabStripTakesKey still claims
    // the key.
    if (tab < 0 || tab >= tabs.tabs)
        return std::nullopt;
    return tab;
}

void PointerPress::press(bool primaryButton, bool secondOfDouble)
{
    // Both flags are overwritten, so what a cancelled press left in secondOfDouble_ cannot reach
    // the next click.
    pressed_ = primaryButton;
    secondOfDouble_ = primaryButton && secondOfDouble;
}

std::optional<ClickKind> PointerPress::release(bool primaryButton, bool over)
{
    const bool completed = pressed_ && primaryButton && over;
    const ClickKind kind = secondOfDouble_ ? ClickKind::SecondOfDouble : ClickKind::Single;
    pressed_ = false;
    secondOfDouble_ = false;
    if (!completed)
        return std::nullopt;
    return kind;
}

} // namespace korvello
