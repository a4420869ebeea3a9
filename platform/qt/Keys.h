#pragma once
// Qt's keys as the core's controls know them. A key with Ctrl, Alt or Meta
// held is none of them: Ctrl+Tab moves no focus.

#include "model/ControlInput.h"

#include <QKeyEvent>

namespace korvello::platform {

inline Key keyOf(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Key::Other;
    switch (event.key()) {
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Return: return Key::Return;
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Escape: return Key::Escape;
    default: return Key::Other;
    }
}

} // namespace korvello::platform
