#pragma once
// The standard controls, drawn by the rules of the descriptions: pictures at
// the client area's top-left, unscaled and cut to the part that shows
// (visiblePicturePart); labels wrapped between words from the top edge;
// sunken two-pixel borders. On a high-density screen a picture is enlarged
// by whole pixels only (CrispPicture). Clicks go to the core.

#include "model/ControlInput.h"
#include "model/Description.h"

#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace korvello::platform {

using Click = std::function<void(ClickKind)>;

// A picture shown at any device pixel ratio without smoothing. The layout is
// in logical pixels (96 dpi) and Qt scales it; the picture is enlarged here,
// nearest neighbour, and drawn one enlarged pixel to one device pixel, so
// nothing blurs it. At a whole ratio every picture pixel is an exact square
// of device pixels (2x2 at 2). At a fractional ratio it is enlarged by the
// ratio itself, each picture pixel a block of the two nearest whole sizes (1
// or 2 device pixels at 1.5): slightly uneven, but the picture still fills
// its box as at 96 dpi. The two whole-number choices each break the layout
// there: the smaller leaves a third of the splash window and the banners
// bare background at 1.5, the larger cuts the last bars of the lesson's music
// off at the box's edge. Either way the picture's pixel (0,0) stays on the
// box's top-left and the box cuts off what reaches beyond it.
class CrispPicture {
public:
    // Kept in the screen's own format: a 1-bit picture would otherwise be
    // converted again on every paint.
    explicit CrispPicture(const QImage& source) : source_(source.convertToFormat(QImage::Format_RGB32)) {}
    // Draws the picture's pixel (0,0) at the painter's origin.
    void draw(QPainter& painter);
    // Pixels of the picture itself.
    QSize size() const { return source_.size(); }
    const QImage& image() const { return source_; }

private:
    QImage source_;
    QImage enlarged_; // for the last ratio drawn at, tagged with that ratio
};

// A picture box. A clickable one (the sponsorship banner) shows the pointing
// hand and answers Space and Enter while it has the focus, as a button does.
// While it has the focus a dotted rectangle runs just inside its client area,
// each dot black or white, whichever stands out from the pixel beneath it.
class PictureBoxWidget : public QWidget {
    Q_OBJECT

public:
    // `click` is empty for a box without a Click handler.
    PictureBoxWidget(const FormDesc& form, const ControlDesc& control, const PictureBox& properties, Click click,
                     QWidget* parent);
    QWidget* clientArea() const { return clientArea_; }
    // The picture asset's name; empty for a box without a picture.
    std::string_view pictureName() const { return properties_.picture; }
    // The Click event, as after a completed mouse click.
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const ControlDesc& control_;
    PictureBox properties_;
    Click click_;
    QWidget* clientArea_;
    PointerPress press_;
};

class ImageWidget : public QWidget {
    Q_OBJECT

public:
    ImageWidget(const FormDesc& form, const ControlDesc& control, const Image& properties, QWidget* parent);
    std::string_view pictureName() const { return pictureName_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string_view pictureName_;
    CrispPicture picture_;
};

class LabelWidget : public QWidget {
    Q_OBJECT

public:
    LabelWidget(const FormDesc& form, const ControlDesc& control, const Label& properties, QWidget* parent);
    QString caption() const;
    // The rectangle the caption wraps in: the label less its border.
    QRect textRect() const;
    // Pixels from the top of textRect() to the lowest ink of the caption's
    // last line, wrapped as it is drawn; more than textRect()'s height means
    // text is cut off.
    int textHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The caption broken between words into lines of textRect()'s width, one
    // line pitch apart. Laid out (and shaped) once and kept, or taken from
    // the captions prepared while the splash showed.
    const QTextLayout& laidOutCaption() const;

    const ControlDesc& control_;
    Label properties_;
    // What the caption is drawn over: its own back, or what shows through it.
    Colour ground_;
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable int layoutWidth_ = -1;
    // The caption drawn once, at the screen's pixel ratio and in the text
    // colour it was drawn with: a page turn repaints every label on the page,
    // and drawing text anew is most of that cost.
    QPixmap rendered_;
    QColor renderedColour_;
};

// A push button that also answers Return and Enter while it has the focus,
// as buttons on the desktops this program was drawn for do.
class CommandButtonWidget : public QPushButton {
    Q_OBJECT

public:
    CommandButtonWidget(const ControlDesc& control, const CommandButton& properties, Click click, QWidget* parent);

protected:
    // Return and Enter click as Space does: the button goes down with the key
    // and clicks as it comes up.
    bool clicksLikeSpace(const QKeyEvent* event) const;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const ControlDesc& control_;
    bool secondOfDouble_ = false; // the press in hand is a double-click's second
};

} // namespace korvello::platform
