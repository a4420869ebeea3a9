#include "platform/qt/TabbedContainer.h"

#include "model/Units.h"
#include "platform/qt/Colours.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWheelEvent>

namespace korvello::platform {

namespace {

// Qt's tab bar for what it does well: clicks, the arrow keys, the focus and
// the page tabs a screen reader lists. It draws nothing: the container draws
// the tabs together with the page frame they join.
class TabStrip : public QTabBar {
public:
    TabStrip(TabStripGeometry geometry, QWidget* parent) : QTabBar(parent), geometry_(geometry) {}

protected:
    QSize tabSizeHint(int index) const override { return geometry_.tab(index).size(); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent*) override {}
    // The wheel turns no lesson and no page; a plain widget passes it on.
    void wheelEvent(QWheelEvent* event) override { QWidget::wheelEvent(event); }

private:
    TabStripGeometry geometry_;
};

} // namespace

TabbedContainerWidget::TabbedContainerWidget(const ControlDesc& control, const TabbedContainer& properties,
                                             QWidget* parent)
    : QWidget(parent), properties_(properties),
      geometry_(pixelRect(control).size(), pixelsFromTwips(properties.tabHeight), properties.tabsPerRow,
                properties.tabOrientation == TabOrientation::Right)
{
    setGeometry(pixelRect(control));
    // Every pixel is painted, so Qt need not paint what lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(toQFont(properties.font));
    auto* strip = new TabStrip(geometry_, this);
    tabStrip_ = strip;
    strip->setShape(geometry_.right() ? QTabBar::RoundedEast : QTabBar::RoundedNorth);
    strip->setGeometry(geometry_.strip());
    strip->setExpanding(false);
    strip->setUsesScrollButtons(false);
    strip->setFocusPolicy(Qt::StrongFocus);
    for (const std::string_view caption : properties.tabCaptions) {
        const QString text = toQString(caption);
        strip->addTab(text);
        captions_.emplace_back(text).setTextFormat(Qt::PlainText);
    }
    strip->setCurrentIndex(0);
    connect(strip, &QTabBar::currentChanged, this, [this] { update(geometry_.stripWithPageEdge()); });
    connect(strip, &QTabBar::currentChanged, this, &TabbedContainerWidget::currentTabChanged);
}

int TabbedContainerWidget::currentTab() const { return tabStrip_->currentIndex(); }

void TabbedContainerWidget::setCurrentTab(int tab)
{
    if (tab >= 0 && tab < tabStrip_->count())
        tabStrip_->setCurrentIndex(tab);
}

void TabbedContainerWidget::paintEvent(QPaintEvent*)
{
    // A caption is centred by its size, which is right once it is laid out
    // in the caption font: done at the first paint, as the labels' texts
    // are, so that building the window stays quick.
    if (!captionsLaidOut_) {
        for (QStaticText& caption : captions_)
            caption.prepare(QTransform(), font());
        captionsLaidOut_ = true;
    }
    QPainter painter(this);
    // Colours come from the scheme when painting, so a change of scheme
    // shows at once.
    const TabStripLook look{resolve(properties_.backColor), resolve(properties_.foreColor),
                            QGuiApplication::palette().color(QPalette::Highlight), tabStrip_->hasFocus()};
    drawTabbedContainer(painter, geometry_, captions_, currentTab(), look);
}

} // namespace korvello::platform
