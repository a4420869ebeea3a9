/*
 * Builds the widgets for a form's controls from their descriptions and turns Qt's mouse and key
 * events into the core's clicks. The picture box leaves the pairing of press and release to press_
 * and asks the core's rules about keys. The command button lets QPushButton decide when a click
 * happens and merely notes whether it is the second of a double-click. The descriptions are held
 * by reference and must outlive the widgets.
 */
#include "platform/qt/Controls.h"

#include "model/LineBreaking.h"
#include "model/Rules.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Keys.h"
#include "platform/qt/QtSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QtMath>

namespace korvello::platform {

PictureBoxWidget::PictureBoxWidget(const ControlDesc& control, Click click, QWidget* parent)
    : QWidget(parent), control_(control), click_(std::move(click)), clientArea_(new QWidget(this))
{
    setGeometry(toQRect(pixelRect(control)));
    setFocusPolicy(Qt::StrongFocus);
    clientArea_->setGeometry(pixelRect(korvello::clientArea(control)));
    if (cursorOver(control) == Cursor::Hand)
        setCursor(Qt::PointingHandCursor);
}

void PictureBoxWidget::click()
{
    if (click_)
        click_(ClickKind::Single);
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event)
{
    press_.press(event->button() == Qt::LeftButton, false);
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
}

// Qt sends a double-click's second press as this event alone.
void PictureBoxWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    // Recorded again after the ordinary press, which took the focus, so that this press ends up
    // marked as the second of a double-click.
    press_.press(event->button() == Qt::LeftButton, true);
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const auto clicked =
        press_.release(event->button() == Qt::LeftButton, rect().contains(event->position().toPoint()));
    if (clicked && click_)
        click_(*clicked);
}

void PictureBoxWidget::keyPressEvent(QKeyEvent* event)
{
    // A key the control does not take goes to QWidget, which ignores it so that the parent gets
    // it. A key it takes but that does not click, such as a repeat the rules refuse, stops here.
    if (!takesKey(control_, keyOf(*event)))
        QWidget::keyPressEvent(event);
    else if (keyClicks(control_, keyOf(*event), event->isAutoRepeat()))
        click();
}

// The focus mark runs inside the client area.
void PictureBoxWidget::focusInEvent(QFocusEvent* event)
{
    clientArea_->update();
    QWidget::focusInEvent(event);
}

void PictureBoxWidget::focusOutEvent(QFocusEvent* event)
{
    clientArea_->update();
    QWidget::focusOutEvent(event);
}

ImageWidget::ImageWidget(const ControlDesc& control, QWidget* parent) : QWidget(parent)
{
    setGeometry(toQRect(pixelRect(control)));
}

LabelWidget::LabelWidget(const ControlDesc& control, const Label& properties, QWidget* parent)
    : QWidget(parent), control_(control), properties_(properties)
{
    setGeometry(toQRect(pixelRect(control)));
}

QString LabelWidget::caption() const { return toQString(properties_.caption); }

QRect LabelWidget::textRect() const { return pixelRect(korvello::clientArea(control_)); }

int LabelWidget::textHeight() const
{
    QtMeasure measure;
    const std::vector<TextLine> lines = breakLines(properties_.caption, textRect().width(), [&](std::string_view run) {
        return measure.advance(properties_.font, run);
    });
    // Also guards the lines below: with no line, back() is undefined and size() - 1 wraps round.
    if (lines.empty())
        return 0;
    const TextLine& last = lines.back();
    const int pitch = qRound(measure.lineHeight(properties_.font));
    // Each line but the last counts a whole pitch, the last as far down as its ink goes. Three
    // lines at pitch 13 with ink to 10.4 give 2 * 13 + 10.4 = 36.4, rounded up to 37 so that no
    // ink is cut off.
    return qCeil(double(lines.size() - 1) * pitch +
                 measure.inkBottom(properties_.font, properties_.caption.substr(last.start, last.length)));
}

CommandButtonWidget::CommandButtonWidget(const ControlDesc& control, const CommandButton& properties, Click click,
                                         QWidget* parent)
    : QPushButton(toQString(properties.caption), parent), control_(control)
{
    setGeometry(toQRect(pixelRect(control)));
    setFont(toQFont(kDefaultWindowFont));
    setAutoDefault(false);
    // Reads the flag when the click is emitted, so the handlers below must have it right by then.
    connect(this, &QPushButton::clicked, this, [this, click = std::move(click)] {
        if (click)
            click(secondOfDouble_ ? ClickKind::SecondOfDouble : ClickKind::Single);
    });
}

// Qt sends a double-click's second press as this event alone; the button
// takes it as a press.
void CommandButtonWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPushButton::mouseDoubleClickEvent(event);
    // Asked after the base class has handled the press: a button that did not go down, as with the
    // right mouse button, starts no click.
    secondOfDouble_ = isDown();
}

void CommandButtonWidget::mousePressEvent(QMouseEvent* event)
{
    secondOfDouble_ = false;
    QPushButton::mousePressEvent(event);
}

void CommandButtonWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // QPushButton emits clicked() inside this call, so the flag may be cleared only afterwards;
    // cleared earlier, the second click would pass for a single one.
    QPushButton::mouseReleaseEvent(event);
    secondOfDouble_ = false;
}

bool CommandButtonWidget::clicksLikeSpace(const QKeyEvent* event) const
{
    const Key key = keyOf(*event);
    return (key == Key::Return || key == Key::Enter) && takesKey(control_, key);
}

void CommandButtonWidget::keyPressEvent(QKeyEvent* event)
{
    secondOfDouble_ = false;
    if (!clicksLikeSpace(event))
        QPushButton::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        setDown(true);
}

void CommandButtonWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (!clicksLikeSpace(event)) {
        // isDown() keeps a key pressed elsewhere and released here from clicking.
        QPushButton::keyReleaseEvent(event);
    } else if (!event->isAutoRepeat() && isDown()) {
        setDown(false);
        click();
    }
}

} // namespace korvello::platform
