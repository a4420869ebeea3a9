#pragma once
// The runtime that keeps the live windows: at most one of each form, created
// on first show, found by name, and the end of the run when none is left.

#include "model/Description.h"
#include "model/Runtime.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <string_view>

namespace korvello::platform {

class LiveWindow;

class WindowRuntime : public QObject, public QAbstractNativeEventFilter, public Runtime {
public:
    // The project must have passed validation. `runEnded` is called once no
    // window exists, tested between events only.
    WindowRuntime(const Project& project, std::function<void()> runEnded);
    ~WindowRuntime() override;

    // Shows the start-up window.
    void start();

    // The live window, or null when it does not exist.
    LiveWindow* window(std::string_view form) const;

    void show(std::string_view form) override;
    void setFormVisible(std::string_view form, bool visible) override;
    void destroy(std::string_view form) override;
    SizeTwips outerSize(std::string_view form) const override;
    void setLeft(std::string_view form, double twips) override;
    void setTop(std::string_view form, double twips) override;
    SizeTwips screenSize() const override;
    void setControlVisible(std::string_view form, std::string_view control, bool visible) override;
    void setCurrentTab(std::string_view form, std::string_view control, int tab) override;
    void setTimerInterval(std::string_view form, std::string_view control, int milliseconds) override;

    // X events Qt does not act on: a frame set after mapping, a window
    // destroyed by another client.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void closeRequested(std::string_view form);
    void destroyedOutside(std::string_view form);
    void screenResized();
    void endIfNoWindowLeft();

    const Project& project_;
    std::function<void()> runEnded_;
    std::map<std::string_view, QPointer<LiveWindow>> windows_;
};

} // namespace korvello::platform
