#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/manual_clock.h"
#include "base/app_window.h"
#include "engine/deadline_clock.h"
#include "engine/engine_device.h"
#include "engine/input_injector.h"
#include "engine/shell.h"

namespace torvane::test {

// Appends one line per call to a shared log, each starting with the clock's milliseconds.
class EngineLog {
  public:
    explicit EngineLog(DeadlineClock& clock) : m_clock(clock) {}
    void add(const std::string& line);
    std::string text();  // every line, each ended by '\n'
    std::vector<std::string> lines();

  private:
    DeadlineClock& m_clock;
    std::mutex m_mutex;  // guards m_lines (the engine thread writes, the test reads)
    std::vector<std::string> m_lines;
};

// Logs "key VK down|up ext=0|1 scan=S" and "mouse left|right|middle down|up" (other mouse flags
// as "mouse 0xF"). Scan codes are the virtual key + 0x10. Each call can cost virtual time.
class LoggingInjector : public InputInjector {
  public:
    LoggingInjector(EngineLog& log, ManualClock* clock = nullptr) : m_log(log), m_clock(clock) {}
    void keyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    // Logged as keyEvent is; the key is also kept in `shortcutKeys`.
    void shortcutKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode,
                          std::uint32_t flags) override;
    void mouseButtonEvent(std::uint32_t flags) override;
    std::uint8_t scanCodeOf(std::uint8_t virtualKey) override;
    std::chrono::nanoseconds costPerEvent{0};  // virtual time each injection takes
    std::vector<std::uint8_t> shortcutKeys;    // the keys sent as a shortcut's key, in order

  private:
    EngineLog& m_log;
    ManualClock* m_clock;
};

// Logs "dpi-led LEVEL VALUE" and "apply".
class LoggingEngineDevice : public EngineDevice {
  public:
    explicit LoggingEngineDevice(EngineLog& log) : m_log(log) {}
    void sendDpiAndLed(std::int32_t level, std::uint8_t ledValue) override;
    void applyConfiguration() override;

  private:
    EngineLog& m_log;
};

// Logs "launch calculator|terminal|computer" and "lock".
class LoggingShell : public Shell {
  public:
    explicit LoggingShell(EngineLog& log) : m_log(log) {}
    void openCalculator() override { m_log.add("launch calculator"); }
    void openCommandPrompt() override { m_log.add("launch terminal"); }
    void openComputer() override { m_log.add("launch computer"); }
    void lockSession() override { m_log.add("lock"); }

  private:
    EngineLog& m_log;
};

// Logs "repaint".
class LoggingWindow : public AppWindow {
  public:
    explicit LoggingWindow(EngineLog& log) : m_log(log) {}
    void requestRepaint() override { m_log.add("repaint"); }
    void destroy() override { m_log.add("destroy"); }

  private:
    EngineLog& m_log;
};

}  // namespace torvane::test
