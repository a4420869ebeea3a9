#pragma once
// A live top-level window: one widget, with no widget for any control. It
// draws the core's paint list (model/Paint.h) on a QPainter through
// QtSurface, repainting only what the core invalidates or the desktop
// exposes, hands the user's raw pointer and keys to the core
// (flow/Binding.h, WindowEvents), shows the pointer shape and runs the
// timers the core asks for, and presents the core's accessible tree to
// AT-SPI (platform/qt/Accessibility.h). It decides nothing itself.

#include "flow/Binding.h"
#include "platform/qt/QtSurface.h"
#include "platform/qt/x11/WindowPlacement.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QTimer;

namespace korvello::platform {

class AccessibleBridge;

class LiveWindow : public QWidget, public NativeWindow {
    Q_OBJECT

public:
    // Hidden at the description's place; without `taskbarEntry`, out of the
    // taskbar and the pager.
    LiveWindow(const FormDesc& form, bool taskbarEntry, WindowEvents& events);
    ~LiveWindow() override;

    const FormDesc& description() const { return form_; }
    WindowEvents& events() { return events_; }
    AccessibleBridge& accessible() { return *accessible_; }

    // What the X server tells of the window: the manager set its frame;
    // another program destroyed it.
    void frameExtentsChanged();
    void destroyedOutside() { events_.destroyedOutside(); }

    // What the core asks (flow/Binding.h). show() also gives the window the
    // keyboard.
    void show() override;
    void hide() override;
    Margins frame() override;
    Point clientOrigin() override;
    void setOuterLeft(double twips) override;
    void setOuterTop(double twips) override;
    void moveOuter(Point topLeft) override;
    int dpi() override;
    TextMeasure& measure(int dpi) override;
    void invalidate(const Rect& area) override;
    void setCursor(Cursor cursor) override;
    void setTimer(int timer, int milliseconds) override;
    void accessibleChanged(const std::vector<AccessibleChange>& changes) override;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Device pixels of the client area under a mouse event.
    Point devicePoint(const QMouseEvent& event) const;
    // The shown labels' text rectangles, device pixels at `dpi`: QtSurface
    // draws their lines otherwise than other text.
    std::vector<Rect> labelText(int dpi);

    const FormDesc& form_;
    WindowEvents& events_;
    // The native window Qt makes while this is built (for its X11 hints)
    // may land on another screen at once: the core, which is building this
    // window, reads its scale when it first paints and is told of no change
    // before.
    bool built_ = false;
    WindowPlacement placement_;
    // A measure of text at each scale the core asks for, by dpi.
    std::map<int, std::unique_ptr<QtMeasure>> measures_;
    QtSurface surface_;
    int surfaceDpi_ = 0;
    std::map<int, QTimer*> timers_;
    std::unique_ptr<AccessibleBridge> accessible_;
};

} // namespace korvello::platform
