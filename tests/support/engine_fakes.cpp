/*
 * Implements test doubles that write every engine side effect as one text line into a shared
 * EngineLog, each line stamped with the clock's time in milliseconds. The injector can also
 * advance a ManualClock by a fixed cost on each event, so tests can model time spent injecting
 * input.
 */
#include "support/engine_fakes.h"

#include <sstream>

#include "engine/input_event_text.h"

namespace torvane::test {

void EngineLog::add(const std::string& line) {
    // Milliseconds since the clock's epoch, read before taking the lock; at 1500 ms a line becomes
    // "1500 apply".
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        m_clock.now() - DeadlineClock::TimePoint{})
                        .count();
    // The engine thread adds lines while the test reads them.
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::to_string(ms) + ' ' + line);
}

std::string EngineLog::text() {
    std::lock_guard lock(m_mutex);
    std::string all;
    for (const std::string& line : m_lines) all += line + '\n';
    return all;
}

std::vector<std::string> EngineLog::lines() {
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, so the caller reads it without racing.
    return m_lines;
}

void LoggingInjector::keyEvent(std::uint8_t virtualKey, std::uint8_t scanCode,
                               std::uint32_t flags) {
    m_log.add(keyEventText(virtualKey, flags) + " scan=" + std::to_string(scanCode));
    // Time is advanced only when a clock was given and the cost is above zero.
    if (m_clock != nullptr && costPerEvent.count() > 0) m_clock->advance(costPerEvent);
}

void LoggingInjector::shortcutKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode,
                                       std::uint32_t flags) {
    shortcutKeys.push_back(virtualKey);
    keyEvent(virtualKey, scanCode, flags);
}

void LoggingInjector::mouseButtonEvent(std::uint32_t flags) {
    if (const auto text = mouseButtonEventText(flags)) {
        m_log.add(std::string(*text));
    } else {
        std::ostringstream line;
        // Flags with no known text are logged in uppercase hex; flags 15 give "mouse 0xF".
        line << "mouse 0x" << std::hex << std::uppercase << flags;
        m_log.add(line.str());
    }
    if (m_clock != nullptr && costPerEvent.count() > 0) m_clock->advance(costPerEvent);
}

std::uint8_t LoggingInjector::scanCodeOf(std::uint8_t virtualKey) {
    // Wraps in eight bits: virtual key 0xF5 gives scan code 0x05.
    return static_cast<std::uint8_t>(virtualKey + 0x10);
}

void LoggingEngineDevice::sendDpiAndLed(std::int32_t level, std::uint8_t ledValue) {
    m_log.add("dpi-led " + std::to_string(level) + ' ' + std::to_string(ledValue));
}

void LoggingEngineDevice::applyConfiguration() {
    m_log.add("apply");
}

}  // namespace torvane::test
