#pragma once
// What handlers and the window flow may ask of the live windows. Windows and
// controls are named by references that were checked against the
// descriptions when the program was compiled.

#include "model/Geometry.h"
#include "model/Refs.h"
#include "model/Units.h"

namespace korvello {

class Runtime {
public:
    virtual ~Runtime() = default;

    // Creates the window if it does not exist (running its Load handler inside
    // this call), makes it visible and returns at once.
    virtual void show(FormRef form) = 0;
    // Hiding keeps the window and every state of it.
    virtual void setFormVisible(FormRef form, bool visible) = 0;
    // The window and its controls are gone; the handler that asked runs on.
    virtual void destroy(FormRef form) = 0;

    // Twips, border and caption included.
    virtual SizeTwips outerSize(FormRef form) const = 0;
    // A window with a title bar can be moved by it, so it must keep it on
    // the screen; a borderless one cannot be moved at all.
    virtual bool hasTitleBar(FormRef form) const = 0;
    // Twips in screen coordinates; the platform rounds to whole pixels.
    virtual void setLeft(FormRef form, double twips) = 0;
    virtual void setTop(FormRef form, double twips) = 0;
    // Twips in screen coordinates: the monitor the window belongs on.
    virtual RectTwips screenArea(FormRef form) const = 0;

    virtual void setControlVisible(ControlRef control, bool visible) = 0;
    virtual void setCurrentTab(TabsRef control, int tab) = 0;
    // Milliseconds; 0 means no ticks.
    virtual void setTimerInterval(TimerRef control, int milliseconds) = 0;
};

// Every event handler: one call on the runtime.
using Handler = void (*)(Runtime&);

} // namespace korvello
