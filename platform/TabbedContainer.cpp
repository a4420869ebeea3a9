/*
 * Draws a raised page with a strip of tabs along its top or right edge. The described tab height
 * sets the strip's depth, and the page takes the rest of the widget. The current tab is read from
 * the strip's own selection, whose change signal is passed on as currentTabChanged.
 */
#include "platform/TabbedContainer.h"

#include "model/Units.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/Geometry.h"

#include <QPainter>
#include <qdrawutil.h>

namespace korvello::platform {

namespace {

// The tabs of a row share the strip's length equally; their depth across the
// strip is the described tab height.
class TabStrip : public QTabBar {
public:
    TabStrip(int tabsPerRow, int depth, QWidget* parent) : QTabBar(parent), tabsPerRow_(tabsPerRow), depth_(depth) {}

protected:
    QSize tabSizeHint(int) const override
    {
        const bool vertical = shape() == QTabBar::RoundedEast;
        // Measured from the strip's geometry at the time of asking. The division drops the
        // remainder: 3 tabs along 200 pixels get 66 each, with 2 left over.
        const int length = (vertical ? height() : width()) / tabsPerRow_;
        return vertical ? QSize(depth_, length) : QSize(length, depth_);
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    int tabsPerRow_;
    int depth_;
};

} // namespace

TabbedContainerWidget::TabbedContainerWidget(const ControlDesc& control, const TabbedContainer& properties,
                                             QWidget* parent)
    : QWidget(parent), properties_(properties)
{
    setGeometry(pixelRect(control));
    const int depth = pixelsFromTwips(properties.tabHeight);
    auto* strip = new TabStrip(properties.tabsPerRow, depth, this);
    tabStrip_ = strip;
    const bool right = properties.tabOrientation == TabOrientation::Right;
    strip->setShape(right ? QTabBar::RoundedEast : QTabBar::RoundedNorth);
    strip->setGeometry(right ? QRect(width() - depth, 0, depth, height()) : QRect(0, 0, width(), depth));
    // Expanding would let Qt stretch the tabs past their share when there are fewer than
    // tabsPerRow.
    strip->setExpanding(false);
    strip->setUsesScrollButtons(false);
    strip->setDrawBase(false);
    strip->setElideMode(Qt::ElideNone);
    strip->setFont(toQFont(properties.font));
    strip->setFocusPolicy(Qt::StrongFocus);
    // Tab colours are taken from the scheme when the window is built.
    QPalette palette = strip->palette();
    palette.setColor(QPalette::WindowText, resolve(properties.foreColor));
    palette.setColor(QPalette::ButtonText, resolve(properties.foreColor));
    palette.setColor(QPalette::Window, resolve(properties.backColor));
    palette.setColor(QPalette::Button, resolve(properties.backColor));
    strip->setPalette(palette);
    for (const std::string_view caption : properties.tabCaptions)
        strip->addTab(toQString(caption));
    strip->setCurrentIndex(0);
    // Connected last, so the selection made while the tabs are added is not reported.
    connect(strip, &QTabBar::currentChanged, this, &TabbedContainerWidget::currentTabChanged);
}

int TabbedContainerWidget::currentTab() const { return tabStrip_->currentIndex(); }

void TabbedContainerWidget::setCurrentTab(int tab)
{
    // An index without a tab is ignored, and the current tab stays.
    if (tab >= 0 && tab < tabStrip_->count())
        tabStrip_->setCurrentIndex(tab);
}

QRect TabbedContainerWidget::pageArea() const
{
    const int depth = pixelsFromTwips(properties_.tabHeight);
    // A tab height of 300 twips is 20 pixels: a 200 by 100 widget keeps a page of 180 by 100
    // beside right-hand tabs, or 200 by 80 under top ones.
    return properties_.tabOrientation == TabOrientation::Right ? rect().adjusted(0, 0, -depth, 0)
                                                               : rect().adjusted(0, depth, 0, 0);
}

void TabbedContainerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPalette palette = this->palette();
    // Resolved at each paint, unlike the strip's palette, which is set once.
    palette.setColor(QPalette::Button, resolve(properties_.backColor));
    qDrawWinButton(&painter, pageArea(), palette, false, &palette.brush(QPalette::Button));
}

} // namespace korvello::platform
