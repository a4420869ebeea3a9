#pragma once
// The standard controls, drawn by the rules of the descriptions: pictures at
// the client area's top-left, unscaled and cut off; labels wrapped between
// words from the top edge; sunken two-pixel borders.

#include "model/Description.h"

#include <QImage>
#include <QPushButton>
#include <QTextLayout>
#include <QWidget>

#include <functional>

namespace korvello::platform {

using Click = std::function<void()>;

// A picture box: its border, and inside it the client area that holds the
// background, the picture and the children.
class PictureBoxWidget : public QWidget {
public:
    PictureBoxWidget(const ControlDesc& control, const PictureBox& properties, Click click, QWidget* parent);
    QWidget* clientArea() const { return clientArea_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PictureBox properties_;
    Click click_;
    QWidget* clientArea_;
    bool pressed_ = false;
};

class ImageWidget : public QWidget {
public:
    ImageWidget(const ControlDesc& control, const Image& properties, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

class LabelWidget : public QWidget {
public:
    LabelWidget(const ControlDesc& control, const Label& properties, QWidget* parent);
    // The rectangle the caption wraps in: the label less its border.
    QRect textRect() const;
    // Pixels from the top of textRect() to the lowest ink of the caption's
    // last line, wrapped as it is drawn; more than textRect()'s height means
    // text is cut off.
    int textHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Breaks the caption between words into lines of textRect()'s width, one
    // line pitch apart; gives the number of lines.
    int layOut(QTextLayout& layout) const;

    Label properties_;
    int linePitch_;
};

// A push button that also answers Return and Enter while it has the focus,
// as buttons on the desktops this program was drawn for do.
class CommandButtonWidget : public QPushButton {
public:
    CommandButtonWidget(const ControlDesc& control, const CommandButton& properties, Click click, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace korvello::platform
