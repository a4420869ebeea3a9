#pragma once
// The live windows: at most one of each form, created on its first show and
// found by name; what the user's events mean for them; and the end of the
// run once no window is left. Every binding runs the program through this
// one set of rules and only supplies the native windows (flow/Binding.h).

#include "flow/Binding.h"
#include "model/Rules.h"
#include "model/Runtime.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace korvello {

class WindowSet final : public Runtime, public DesktopEvents {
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
    NativeWindow* native(std::string_view form) const;
    bool isShown(std::string_view form) const;
    // Each control's own Visible and each tabbed container's current tab;
    // null while the form does not exist.
    const ControlStates* states(std::string_view form) const;
    // Tells the core where user events of this form go; null while the form
    // does not exist.
    WindowEvents* events(std::string_view form) const;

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
    struct ShownStates;
    class LiveForm;

    LiveForm* find(std::string_view form) const;
    bool takesTaskbarEntry(const FormDesc& form) const;
    // Pixels, the outer frame of a live window as it stands or will stand.
    Rect outerRect(LiveForm& live) const;
    void frameChanged(LiveForm& live, Margins frame);
    void closeRequested(LiveForm& live);
    void destroyedOutside(std::string_view form);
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
