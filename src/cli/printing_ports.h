#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "base/message_box.h"
#include "engine/deadline_clock.h"
#include "engine/input_injector.h"
#include "engine/shell.h"

namespace torvane::cli {

// Prints one line "MS TEXT" per effect on stdout, MS the milliseconds of `clock` since the
// printer was made (virtual milliseconds on a virtual clock). Any thread; lines stay whole.
class EffectPrinter {
  public:
    explicit EffectPrinter(DeadlineClock& clock) : m_clock(clock), m_start(clock.now()) {}
    void line(const std::string& text);

  private:
    DeadlineClock& m_clock;
    const DeadlineClock::TimePoint m_start;
    std::mutex m_mutex;  // keeps lines whole
};

// Prints "key VK down|up ext=0|1" and "mouse left|right|middle down|up".
class PrintingInjector : public InputInjector {
  public:
    explicit PrintingInjector(EffectPrinter& out) : m_out(out) {}
    void keyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    void mouseButtonEvent(std::uint32_t flags) override;
    std::uint8_t scanCodeOf(std::uint8_t) override { return 0; }

  private:
    EffectPrinter& m_out;
};

// Prints "launch calculator|terminal|computer" and "lock".
class PrintingShell : public Shell {
  public:
    explicit PrintingShell(EffectPrinter& out) : m_out(out) {}
    void openCalculator() override { m_out.line("launch calculator"); }
    void openCommandPrompt() override { m_out.line("launch terminal"); }
    void openComputer() override { m_out.line("launch computer"); }
    void lockSession() override { m_out.line("lock"); }

  private:
    EffectPrinter& m_out;
};

// Messages for the user go to stderr as the tool's errors.
class StderrMessageBox : public MessageBox {
  public:
    void show(const std::u16string& text) override;
};

}  // namespace torvane::cli
