#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "app/power_watch.h"
#include "device/mouse_removal.h"
#include "ui/animation/step_timer.h"

namespace torvane {

// What the driver does around the computer's sleep. A mouse often ignores the reports sent
// right after a resume, so the profile is sent again 1 s after the resume and once more 5 s
// after it. Many computers remove and re-add their USB devices on resume: a removal of the mouse
// between the notice of the coming sleep and 10 s after the resume does not end the program;
// the mouse is looked for again at those moments and the profile sent to it. Only when it is
// still missing 10 s after the resume is the removal passed on.
//
// Threads: the notices and removals may come from any thread; the sends and the searches run
// as steps on the timer's thread.
class ResumeHandler final : public PowerListener, public MouseRemovalHandler, public StepMachine {
  public:
    static constexpr std::chrono::milliseconds kFirstApply{1000};   // after the resume
    static constexpr std::chrono::milliseconds kSecondApply{4000};  // after the first
    static constexpr std::chrono::milliseconds kGuardEnd{5000};     // after the second

    struct Actions {
        std::function<void()> apply;       // sends the current profile
        std::function<bool()> rediscover;  // looks for the mouse again; true when found
    };

    // `removal` ends the program when the mouse has gone for good.
    ResumeHandler(StepTimer& timer, MouseRemovalHandler& removal)
        : m_timer(timer), m_removal(removal) {}

    // Set before the first notice can arrive.
    void setActions(Actions actions) { m_actions = std::move(actions); }
    // The watch asked, before a removal is passed on, whether a sleep has just ended (it must
    // outlive the handler's use; null for none).
    void setWatch(PowerWatch* watch) { m_watch = watch; }

    void aboutToSleep() override;
    void resumed() override;
    void mouseRemoved() override;
    std::optional<std::chrono::milliseconds> step() override;

    // Whether removals are held back now.
    bool guarding() const { return m_guard; }

  private:
    enum class Phase { FirstApply, SecondApply, GuardEnd };

    // Sends the profile, after looking for the mouse again when it has gone.
    void applyToMouse();

    StepTimer& m_timer;
    MouseRemovalHandler& m_removal;
    Actions m_actions;
    std::atomic<PowerWatch*> m_watch{nullptr};
    std::atomic<bool> m_guard{false};
    std::atomic<bool> m_mouseGone{false};
    std::atomic<bool> m_resumePending{false};
    Phase m_phase = Phase::FirstApply;  // the timer's thread
};

}  // namespace torvane
