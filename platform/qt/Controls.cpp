#include "platform/qt/Controls.h"

#include "model/Borders.h"
#include "model/FocusMark.h"
#include "model/Rules.h"
#include "platform/qt/Captions.h"
#include "platform/qt/Colours.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/Keys.h"
#include "platform/qt/Pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace korvello::platform {

void CrispPicture::draw(QPainter& painter)
{
    if (source_.isNull())
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (enlarged_.isNull() || enlarged_.devicePixelRatio() != ratio) {
        // Whole device pixels, rounded once for the whole picture.
        const QSize size(qRound(source_.width() * ratio), qRound(source_.height() * ratio));
        enlarged_ = size == source_.size() ? source_
                                           : source_.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Tagged with the screen's ratio, one enlarged pixel is one device
        // pixel: Qt copies it without resampling.
        enlarged_.setDevicePixelRatio(ratio);
    }
    painter.drawImage(QPointF(0, 0), enlarged_);
}

namespace {

// The background and picture of a picture box, and the focus mark while the
// box has the focus. Being a child of the border widget, it cuts the picture
// and the children off at its edges.
class ClientAreaWidget : public QWidget {
public:
    ClientAreaWidget(Colour backColor, QImage picture, QWidget* parent)
        : QWidget(parent), backColor_(backColor), picture_(std::move(picture))
    {
        // Every pixel is painted, so Qt need not paint what lies beneath.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor back = resolve(backColor_);
        painter.fillRect(rect(), back);
        picture_.draw(painter);
        if (parentWidget()->hasFocus())
            drawFocusMark(painter, back);
    }

private:
    // One pixel inside the edges. A picture may be light in one place and
    // dark in the next, so each dot stands out from its own pixel.
    void drawFocusMark(QPainter& painter, const QColor& back) const
    {
        const QImage& picture = picture_.image();
        for (const Point dot : focusMarkDots({1, 1, width() - 2, height() - 2})) {
            const QColor beneath = picture.rect().contains(dot.x, dot.y) ? picture.pixelColor(dot.x, dot.y) : back;
            painter.fillRect(QRect(dot.x, dot.y, 1, 1), toQColor(focusDotOver(toRgb(beneath))));
        }
    }

    Colour backColor_;
    CrispPicture picture_;
};

// The part of the control's picture that shows, decoded once.
QImage shownPicture(const FormDesc& form, const ControlDesc& control)
{
    return pictureImage(pictureOf(control), visiblePicturePart(form, control));
}

// The border in whole logical pixels. Qt's own bevels draw one device pixel
// per line, which at a scale factor above 1 leaves part of the edge
// unpainted; a box that promises to cover its rectangle (WA_OpaquePaintEvent)
// would then keep whatever lay there before, such as the welcome panel after
// it is hidden.
void drawBorder(QPainter& painter, const QRect& rect, BorderStyle style, Appearance appearance, const QPalette& palette)
{
    const EdgeColours colours{toRgb(palette.color(QPalette::Dark)), toRgb(palette.color(QPalette::Light)),
                              toRgb(palette.color(QPalette::Shadow)), toRgb(palette.color(QPalette::Midlight)),
                              toRgb(palette.color(QPalette::WindowText))};
    for (const Fill& fill : borderFills(rect.width(), rect.height(), style, appearance, colours))
        painter.fillRect(toQRect(fill.rect).translated(rect.topLeft()), toQColor(fill.colour));
}

} // namespace

PictureBoxWidget::PictureBoxWidget(const FormDesc& form, const ControlDesc& control, const PictureBox& properties,
                                   Click click, QWidget* parent)
    : QWidget(parent), control_(control), properties_(properties), click_(std::move(click))
{
    setGeometry(toQRect(pixelRect(control)));
    setFocusPolicy(Qt::StrongFocus);
    // The border and the opaque client area between them cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    clientArea_ = new ClientAreaWidget(properties.backColor, shownPicture(form, control), this);
    clientArea_->setGeometry(pixelRect(korvello::clientArea(control)));
    if (cursorOver(control) == Cursor::Hand)
        setCursor(Qt::PointingHandCursor);
}

void PictureBoxWidget::click()
{
    if (click_)
        click_(ClickKind::Single);
}

void PictureBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBorder(painter, rect(), properties_.borderStyle, properties_.appearance, palette());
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
    if (!takesKey(control_, keyOf(*event)))
        QWidget::keyPressEvent(event);
    else if (keyClicks(control_, keyOf(*event), event->isAutoRepeat()))
        click();
}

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

ImageWidget::ImageWidget(const FormDesc& form, const ControlDesc& control, const Image& properties, QWidget* parent)
    : QWidget(parent), pictureName_(properties.picture), picture_(shownPicture(form, control))
{
    setGeometry(toQRect(pixelRect(control)));
    // The picture, which has no transparent pixels, covers the part of the
    // image its container shows.
    const QRect shown = rect() & parent->rect().translated(-pos());
    if (picture_.size() == shown.size())
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    picture_.draw(painter);
}

LabelWidget::LabelWidget(const FormDesc& form, const ControlDesc& control, const Label& properties, QWidget* parent)
    : QWidget(parent), control_(control), properties_(properties),
      ground_(properties.backStyle == BackStyle::Opaque ? properties.backColor : groundBehind(form, control))
{
    setGeometry(toQRect(pixelRect(control)));
    setFont(toQFont(properties.font));
    if (properties.backStyle == BackStyle::Opaque)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

QString LabelWidget::caption() const { return toQString(properties_.caption); }

QRect LabelWidget::textRect() const { return pixelRect(korvello::clientArea(control_)); }

const QTextLayout& LabelWidget::laidOutCaption() const
{
    const int width = textRect().width();
    if (layout_ && layoutWidth_ == width)
        return *layout_;
    layout_ = takePreparedCaption(caption(), font(), width, properties_.alignment);
    if (!layout_)
        layout_ = layOutCaption(caption(), font(), width, properties_.alignment);
    layoutWidth_ = width;
    return *layout_;
}

void LabelWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        layout_.reset();
        rendered_ = QPixmap();
    }
    QWidget::changeEvent(event);
}

int LabelWidget::textHeight() const
{
    const QTextLayout& layout = laidOutCaption();
    if (layout.lineCount() == 0)
        return 0;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    const QRectF ink = QFontMetricsF(font()).tightBoundingRect(caption().mid(last.textStart(), last.textLength()));
    return qCeil(last.y() + last.ascent() + ink.bottom());
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QtTextColours colours = readableColours(properties_.foreColor, ground_, kTextContrast);
    if (properties_.backStyle == BackStyle::Opaque)
        painter.fillRect(rect(), colours.ground);
    drawBorder(painter, rect(), properties_.borderStyle, properties_.appearance, palette());
    const QColor& colour = colours.text;
    const qreal ratio = devicePixelRatioF();
    if (rendered_.isNull() || rendered_.devicePixelRatio() != ratio || renderedColour_ != colour ||
        rendered_.deviceIndependentSize().toSize() != textRect().size()) {
        rendered_ = QPixmap(textRect().size() * ratio);
        rendered_.setDevicePixelRatio(ratio);
        rendered_.fill(Qt::transparent);
        QPainter text(&rendered_);
        text.setPen(colour);
        laidOutCaption().draw(&text, QPointF(0, 0));
        renderedColour_ = colour;
    }
    // What falls below the bottom edge is cut off: the pixmap ends there.
    painter.drawPixmap(textRect().topLeft(), rendered_);
}

CommandButtonWidget::CommandButtonWidget(const ControlDesc& control, const CommandButton& properties, Click click,
                                         QWidget* parent)
    : QPushButton(toQString(properties.caption), parent), control_(control)
{
    setGeometry(toQRect(pixelRect(control)));
    setFont(toQFont(kDefaultWindowFont));
    setAutoDefault(false);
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
    secondOfDouble_ = isDown();
}

void CommandButtonWidget::mousePressEvent(QMouseEvent* event)
{
    secondOfDouble_ = false;
    QPushButton::mousePressEvent(event);
}

void CommandButtonWidget::mouseReleaseEvent(QMouseEvent* event)
{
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
        QPushButton::keyReleaseEvent(event);
    } else if (!event->isAutoRepeat() && isDown()) {
        setDown(false);
        click();
    }
}

} // namespace korvello::platform
