#include "platform/qt/TabbedContainer.h"

#include "platform/qt/Geometry.h"
#include "platform/qt/Keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace korvello::platform {

namespace {

// Qt's tab bar for what it does well: the focus, and the page tabs a screen
// reader lists and presses. It draws nothing: the window draws the tabs
// together with the page frame they join. A click or an arrow key does not
// turn it: the choice goes to the core, which sets the current tab.
class TabStrip : public QTabBar {
public:
    TabStrip(const TabbedContainer& properties, const TabStripGeometry& geometry, std::function<void(int)> chosen,
             QWidget* parent)
        : QTabBar(parent), properties_(properties), geometry_(geometry), chosen_(std::move(chosen))
    {
    }

protected:
    QSize tabSizeHint(int index) const override { return toQRect(geometry_.tab(index)).size(); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent*) override {}
    // The wheel turns no lesson and no page; a plain widget passes it on.
    void wheelEvent(QWheelEvent* event) override { QWidget::wheelEvent(event); }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        const int tab = geometry_.tabAt(toPoint(mapToParent(event->position().toPoint())), count());
        if (tab >= 0)
            chosen_(tab);
    }
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!tabStripTakesKey(properties_, keyOf(*event)))
            event->ignore();
        else if (const auto tab = tabAfterKey(properties_, keyOf(*event), currentIndex()))
            chosen_(*tab);
    }

private:
    const TabbedContainer& properties_;
    TabStripGeometry geometry_;
    std::function<void(int)> chosen_;
};

} // namespace

TabbedContainerWidget::TabbedContainerWidget(const ControlDesc& control, const TabbedContainer& properties,
                                             std::function<void(int)> chosen, QWidget* parent)
    : QWidget(parent), properties_(properties),
      geometry_(tabStripGeometry(control, properties))
{
    setGeometry(toQRect(pixelRect(control)));
    auto* strip = new TabStrip(properties, geometry_, chosen, this);
    tabStrip_ = strip;
    strip->setShape(geometry_.right() ? QTabBar::RoundedEast : QTabBar::RoundedNorth);
    strip->setGeometry(toQRect(geometry_.strip()));
    strip->setExpanding(false);
    strip->setUsesScrollButtons(false);
    strip->setFocusPolicy(Qt::StrongFocus);
    for (const std::string_view caption : properties.tabCaptions)
        strip->addTab(toQString(caption));
    strip->setCurrentIndex(0);
    // A screen reader's press turns Qt's tab bar itself: that is a choice too.
    connect(strip, &QTabBar::currentChanged, this, [this, chosen = std::move(chosen)](int tab) {
        if (!settingCurrent_ && tab >= 0)
            chosen(tab);
    });
}

void TabbedContainerWidget::setCurrentTab(int tab)
{
    if (tab < 0 || tab >= tabStrip_->count() || tab == current_)
        return;
    current_ = tab;
    settingCurrent_ = true;
    tabStrip_->setCurrentIndex(tab);
    settingCurrent_ = false;
    update(toQRect(geometry_.stripWithPageEdge()));
}

QRect TabbedContainerWidget::tabRect(int index) const { return toQRect(geometry_.tab(index)); }

} // namespace korvello::platform
