#pragma once
// What handlers and the window flow may ask of the live windows. Windows and
// controls are addressed by their names; a name that does not exist is
// ignored, never dereferenced.

#include "model/Units.h"

#include <string_view>

namespace korvello {

class Runtime {
public:
    virtual ~Runtime() = default;

    // Creates the window if it does not exist (running its Load handler inside
    // this call), makes it visible and returns at once.
    virtual void show(std::string_view form) = 0;
    // Hiding keeps the window and every state of it.
    virtual void setFormVisible(std::string_view form, bool visible) = 0;
    // The window and its controls are gone; the handler that asked runs on.
    virtual void destroy(std::string_view form) = 0;

    // Twips, border and caption included.
    virtual SizeTwips outerSize(std::string_view form) const = 0;
    // Twips in screen coordinates; the platform rounds to whole pixels.
    virtual void setLeft(std::string_view form, double twips) = 0;
    virtual void setTop(std::string_view form, double twips) = 0;
    // Twips, the whole primary screen.
    virtual SizeTwips screenSize() const = 0;

    virtual void setControlVisible(std::string_view form, std::string_view control, bool visible) = 0;
    virtual void setCurrentTab(std::string_view form, std::string_view control, int tab) = 0;
    // Milliseconds; 0 means no ticks.
    virtual void setTimerInterval(std::string_view form, std::string_view control, int milliseconds) = 0;
};

// Every event handler: one call on the runtime.
using Handler = void (*)(Runtime&);

} // namespace korvello
