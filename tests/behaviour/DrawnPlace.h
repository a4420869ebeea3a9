#pragma once
// Where a behaviour table's path is drawn in its window's client area, by
// the core's layout, for the drivers of bindings that draw every control
// themselves from it (headless, the browser): the middle of a control, of a
// tab as its strip draws it, or of the part of a control that lies over
// another ("Form1/Command11/over Command1"). Pixels at 96 dpi.

#include "Driver.h"
#include "Path.h"

#include "model/HitTest.h"
#include "model/Rules.h"
#include "model/TabStrip.h"

#include <string>
#include <string_view>

namespace korvello::behaviour {

inline const ControlDesc& describedControl(const FormDesc& form, std::string_view name, std::string_view where)
{
    const ControlDesc* found = findControl(form, name);
    if (!found)
        throw DriverFault("no control at " + std::string(where));
    return *found;
}

// The tab "tab N" of `where` names, counted from 0.
inline int tabOf(const TabbedContainer& tabs, std::string_view where)
{
    const int tab = Path(where).numberAfter("tab ");
    if (tab < 0 || tab >= tabs.tabs)
        throw DriverFault("no tab at " + std::string(where));
    return tab;
}

inline Point drawnAt(const FormDesc& form, std::string_view where)
{
    const Path path(where);
    const ControlDesc& target = describedControl(form, path.control, where);
    Rect drawn = rectInForm(form, target);
    if (const auto* tabs = target.as<TabbedContainer>(); tabs && !path.rest.empty()) {
        const Rect tab = tabStripGeometry(target, *tabs).tab(tabOf(*tabs, where));
        drawn = {drawn.left + tab.left, drawn.top + tab.top, tab.width, tab.height};
    } else if (path.rest.starts_with("over ")) {
        drawn = intersect(drawn, rectInForm(form, describedControl(form, path.rest.substr(5), where)));
    } else if (!path.rest.empty()) {
        throw DriverFault("no such part: " + std::string(where));
    }
    if (drawn.width <= 0 || drawn.height <= 0)
        throw DriverFault("nothing drawn at " + std::string(where));
    return {drawn.left + drawn.width / 2, drawn.top + drawn.height / 2};
}

} // namespace korvello::behaviour
