#pragma once
// Where a top-level window stands, by its outer frame, whatever its window
// manager (or Wayland compositor) does: placed in twips, its frame known
// when the manager tells it only after mapping, kept through hide and show
// whatever the manager reports meanwhile, and kept at its fixed size when a
// manager or compositor maximizes it anyway. Where a window must stand is
// the core's business (flow/Windows.h): nothing here moves it unasked.

#include "platform/qt/x11/X11Window.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <optional>

class QWidget;

namespace korvello::platform {

class WindowPlacement : public QObject {
public:
    // A window without a border gets no frame from the manager.
    WindowPlacement(QWidget& window, bool framed);

    // The frame the desktop adds; asked for once, before the first show.
    QMargins frameExtents();
    // Twips, 1/1440 inch, in screen coordinates, for the outer frame.
    void setOuterLeft(double twips);
    void setOuterTop(double twips);
    // Pixels: where the client area stands, or for a hidden window where it
    // will stand when shown again.
    QPoint clientOrigin() const;
    // Pixels: the outer frame's top-left, now or for the next show.
    void moveOuter(QPoint topLeft);

    // The manager set the frame: the frame it would not tell before the
    // window was mapped, once; nothing for any other change.
    std::optional<QMargins> lateFrame();
    void beforeHide();
    void beforeShow();
    // For a window without a maximize box.
    void refuseMaximize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askForFrameCorner();

    QWidget& window_;
    bool framed_;
    std::optional<QMargins> frame_;
    // The manager tells the frame only once the window is mapped; until then
    // the window stands as if it had none.
    bool frameLate_ = false;
    // The window was mapped asking for its frame's corner; Qt keeps asking so
    // until it is turned back before the next show.
    bool cornerAsked_ = false;
    // Where the client stood before it was hidden, and the states the user
    // gave it.
    std::optional<QPoint> keptClient_;
    x11::WindowStates keptStates_;
    // The fixed size, while a compositor may still configure the window
    // maximized.
    std::optional<QSize> fixedSize_;
    bool maximizeGranted_ = false;
};

} // namespace korvello::platform
