#pragma once
// A container with captioned tabs along its top or right edge. Its children
// are placed on the whole control, tab strip included, so one can cover the
// strip; which of them are shown is the owner's business (currentTabChanged).

#include "model/Description.h"
#include "platform/qt/TabDrawing.h"

#include <QTabBar>
#include <QWidget>

namespace korvello::platform {

class TabbedContainerWidget : public QWidget {
    Q_OBJECT

public:
    TabbedContainerWidget(const ControlDesc& control, const TabbedContainer& properties, QWidget* parent);

    int currentTab() const;
    // The same as the user clicking that tab; a number that is not a tab does
    // nothing.
    void setCurrentTab(int tab);
    // The part that takes the keyboard focus and the clicks on the tabs.
    QTabBar* tabStrip() const { return tabStrip_; }

signals:
    void currentTabChanged(int tab);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TabbedContainer properties_;
    TabStripGeometry geometry_;
    QList<QStaticText> captions_;
    bool captionsLaidOut_ = false;
    QTabBar* tabStrip_;
};

} // namespace korvello::platform
