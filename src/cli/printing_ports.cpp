/*
 * Every effect ends up as one timestamped line on stdout through EffectPrinter, and user messages
 * go to stderr.
 */
#include "cli/printing_ports.h"

#include <chrono>
#include <iostream>

#include "base/text.h"
#include "cli/command_line.h"
#include "engine/input_event_text.h"

namespace torvane::cli {

void EffectPrinter::line(const std::string& text) {
    std::lock_guard lock(m_mutex);
    // For example, an effect 1500 ms after the printer was made prints "1500 TEXT"; the flush
    // shows each line at once.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now() - m_start).count();
    std::cout << ms << ' ' << text << '\n' << std::flush;
}

void PrintingInjector::keyEvent(std::uint8_t virtualKey, std::uint8_t, std::uint32_t flags) {
    m_out.line(keyEventText(virtualKey, flags));
}

void PrintingInjector::mouseButtonEvent(std::uint32_t flags) {
    // Flags that have no text print nothing.
    if (const auto text = mouseButtonEventText(flags)) m_out.line(std::string(*text));
}

void StderrMessageBox::show(const std::u16string& text) {
    printError(utf8FromUtf16(text));
}

}  // namespace torvane::cli
