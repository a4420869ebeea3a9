#pragma once
// The standard controls for input, focus and screen readers. They paint
// nothing themselves: the window draws them all from the core's paint list
// (platform/qt/QtSurface.h) beneath them, and a change a control shows
// asks for the repaint of its own rectangle. Push buttons are Qt's own and
// draw themselves. Clicks go to the core.

#include "model/ControlInput.h"
#include "model/Description.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

namespace korvello::platform {

using Click = std::function<void(ClickKind)>;

// A picture box. A clickable one (the sponsorship banner) shows the pointing
// hand and answers Space and Enter while it has the focus, as a button does;
// the focus mark inside its client area comes and goes with the focus. Its
// children stand in its client area, which cuts them off for the mouse.
class PictureBoxWidget : public QWidget {
    Q_OBJECT

public:
    // `click` is empty for a box without a Click handler.
    PictureBoxWidget(const ControlDesc& control, Click click, QWidget* parent);
    QWidget* clientArea() const { return clientArea_; }
    // The Click event, as after a completed mouse click.
    void click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const ControlDesc& control_;
    Click click_;
    QWidget* clientArea_;
    PointerPress press_;
};

class ImageWidget : public QWidget {
    Q_OBJECT

public:
    ImageWidget(const ControlDesc& control, QWidget* parent);
};

class LabelWidget : public QWidget {
    Q_OBJECT

public:
    LabelWidget(const ControlDesc& control, const Label& properties, QWidget* parent);
    QString caption() const;
    // The rectangle the caption wraps in: the label less its border.
    QRect textRect() const;
    // Pixels from the top of textRect() to the lowest ink of the caption's
    // last line, broken and spaced as the core draws it; more than
    // textRect()'s height means text is cut off.
    int textHeight() const;

private:
    const ControlDesc& control_;
    Label properties_;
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
