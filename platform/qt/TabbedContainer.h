#pragma once
// A container with captioned tabs along its top or right edge. Its children
// are placed on the whole control, tab strip included, so one can cover the
// strip. The user's choice of a tab goes to the core, which sets the current
// tab and shows and hides the children.

#include "model/Description.h"
#include "model/TabStrip.h"

#include <QTabBar>
#include <QWidget>

#include <functional>

namespace korvello::platform {

class TabbedContainerWidget : public QWidget {
    Q_OBJECT

public:
    // `chosen` gets the tab the user chose: by a click where it is drawn, by
    // the arrow keys or through a screen reader.
    TabbedContainerWidget(const ControlDesc& control, const TabbedContainer& properties,
                          std::function<void(int tab)> chosen, QWidget* parent);

    int currentTab() const { return current_; }
    // The core's choice, repainted; a number that is not a tab does nothing.
    void setCurrentTab(int tab);
    // The part that takes the keyboard focus and the clicks on the tabs.
    QTabBar* tabStrip() const { return tabStrip_; }
    // Pixels of the container: where tab `index` is drawn.
    QRect tabRect(int index) const;

private:
    TabbedContainer properties_;
    TabStripGeometry geometry_;
    int current_ = 0;
    bool settingCurrent_ = false;
    QTabBar* tabStrip_;
};

} // namespace korvello::platform
