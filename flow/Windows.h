#pragma once
// The live windows: at most one of each form, created on its first show and
// found by name; what the user's events mean for them; and the end of the
// run once no window is left. Every binding runs the program through this
// one set of rules and only supplies the native windows (flow/Binding.h).

#include "flow/Binding.h"
#include "flow/WindowModel.h"
#include "model/Rules.h"
#include "model/Runtime.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace korvello {

class WindowSet final : public Runtime, public DesktopEvents, private WindowFlowEvents {
public:
    // The project must have passed validation. `runEnded` is called once no
    // window exists, tested between events only. The desktop's changes come
    // here through `system` while the set exists.
    WindowSet(const Project& project, WindowSystem& system, std::function<void()> runEnded);
    ~WindowSet() override;
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // Shows the start-up window.
    void start();

    // The live window of a form, or null while it does not exist.
    WindowModel* window(std::string_view form) const;
    NativeWindow* native(std::string_view form) const;
    bool isShown(std::string_view form) const;

    // Monitors were added, removed or resized: every window is kept where
    // a user can reach it.
    void screensChanged() override;
    // A browser's viewport changed: every window centred on it again, the
    // main window too, wherever it was dragged: a phone turned or a page
    // zoomed is a new screen, not a window the user moved.
    void viewportChanged() override;

    void show(FormRef form) override;
    void setFormVisible(FormRef form, bool visible) override;
    void destroy(FormRef form) override;
    SizeTwips outerSize(FormRef form) const override;
    bool hasTitleBar(FormRef form) const override;
    void setLeft(FormRef form, double twips) override;
    void setTop(FormRef form, double twips) override;
    RectTwips screenArea(FormRef form) const override;
    void setControlVisible(ControlRef control, bool visible) override;
    void setCurrentTab(TabsRef control, int tab) override;
    void setTimerInterval(TimerRef control, int milliseconds) override;

private:
    // A live window, and where the core last placed it: the middle of its
    // outer frame, twips across and down, which a frame told late grows the
    // window about; unset while the core has not placed it that way.
    struct LiveForm {
        std::unique_ptr<WindowModel> window;
        std::optional<double> middleX;
        std::optional<double> middleY;
    };

    LiveForm* find(std::string_view form) const;
    bool takesTaskbarEntry(const FormDesc& form) const;
    // Pixels, the outer frame of a live window as it stands or will stand.
    Rect outerRect(const LiveForm& live) const;
    void place(LiveForm& live, Point topLeft);
    void closeRequested(WindowModel& window) override;
    void destroyedOutside(WindowModel& window) override;
    void frameChanged(WindowModel& window, Margins frame) override;
    void destroyedByOthers(std::string_view form);
    void endIfNoWindowLeft();

    const Project& project_;
    WindowSystem& system_;
    std::function<void()> runEnded_;
    std::map<std::string_view, std::unique_ptr<LiveForm>> forms_;
    // Destroyed windows, kept until the event that destroyed them (maybe from
    // their own handler) has run to its end.
    std::vector<std::unique_ptr<LiveForm>> leaving_;
    // Tasks queued between events check that the set still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace korvello
