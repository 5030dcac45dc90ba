#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "app/scenario_runner.h"

namespace torvane {

class DriverRuntime;
class RepaintWaiter;
class VirtualMouse;

// The user's hand on the virtual mouse of a driver, as commands of a scenario:
//   press H   presses hardware button H (0..255);
//   release   lets the button go.
// A press that the mouse answers with its confirmation of a software button prints "confirmed"
// once the driver has taken the confirmation.
//
// In real time the listener and the engine run on their threads; the confirmation is waited for
// (at most kConfirmationTimeout) through `window`, which must be the runtime's window port. In
// virtual time the workers are not started and nothing runs by itself: the listener reads each
// report as soon as the mouse has sent it, and the engine acts in settle(), on the caller's
// thread, with the runtime on the scenario's manual clock.
class VirtualMouseCommands final : public ScenarioTarget {
  public:
    enum class Time { Virtual, Real };
    static constexpr std::chrono::milliseconds kConfirmationTimeout{2000};

    VirtualMouseCommands(DriverRuntime& runtime, VirtualMouse& mouse, RepaintWaiter& window,
                         Time time, std::function<void(const std::string&)> print)
        : m_runtime(runtime),
          m_mouse(mouse),
          m_window(window),
          m_time(time),
          m_print(std::move(print)) {}

    CommandResult perform(const std::string& verb, std::istringstream& arguments) override;
    std::string commandList() const override { return "press H, release"; }
    // Virtual time: the engine takes the press the listener handed over, and plays it out on the
    // clock's time.
    void settle(std::stop_token stop) override;

  private:
    void press(std::uint8_t button);
    // Virtual time: the listener reads what the mouse has sent.
    void readReports();

    DriverRuntime& m_runtime;
    VirtualMouse& m_mouse;
    RepaintWaiter& m_window;
    Time m_time;
    std::function<void(const std::string&)> m_print;
};

}  // namespace torvane
