/*
 * Turns key messages into macro steps while recording. toggleRecording empties the selected macro
 * and starts the keyboard capture; each key-down or key-up then reaches takeKeyMessage through
 * recordKeyMessage or keyEvent. takeKeyMessage drops auto-repeats and keys beyond the limits, and
 * pairs every release with a held press. It writes the code, the action and the wait before the
 * step into the shared table under its guard, then shows the step. Stopping writes the step count
 * as the macro's event count and ends the capture.
 */
#include "macro/macro_recorder.h"

#include <algorithm>

#include "base/app_window.h"
#include "base/virtual_keys.h"
#include "macro/edit_box.h"
#include "macro/list_box.h"
#include "macro/macro_display.h"
#include "macro/macro_state.h"
#include "macro/time_of_day_clock.h"

namespace torvane {

namespace {

// The key message kinds as raw message numbers, so the window's messages and the captured events
// compare alike.
constexpr std::uint32_t kKeyDown = static_cast<std::uint32_t>(KeyMessageKind::KeyDown);
constexpr std::uint32_t kKeyUp = static_cast<std::uint32_t>(KeyMessageKind::KeyUp);
constexpr std::uint32_t kSystemKeyDown = static_cast<std::uint32_t>(KeyMessageKind::SystemKeyDown);
constexpr std::uint32_t kSystemKeyUp = static_cast<std::uint32_t>(KeyMessageKind::SystemKeyUp);
// Added when the time of day wraps past midnight.
constexpr std::int32_t kMillisecondsPerDay = 86'400'000;

bool isKeyMessage(std::uint32_t message) {
    return message == kKeyDown || message == kKeyUp || message == kSystemKeyDown ||
           message == kSystemKeyUp;
}

bool isPress(std::uint32_t message) {
    return message == kKeyDown || message == kSystemKeyDown;
}

}  // namespace

MacroRecorder::~MacroRecorder() {
    if (m_capturing) m_capture.stop();
}

void MacroRecorder::toggleRecording() {
    ListBox* names = m_state.macroNameList;
    // The focus moves to the event list even when there is no macro to record.
    if (m_state.macroEventList != nullptr) m_state.macroEventList->focus();
    if (names == nullptr || names->lineCount() == 0) return;
    m_state.recording = !m_state.recording;
    // A negative selected line records over the first macro.
    const int m = std::max(names->selectedLine(), 0);
    if (m_state.recording) {
        startRecording(m);
    } else {
        stopRecording();
    }
}

void MacroRecorder::startRecording(int m) {
    m_heldKeys.fill(0);
    m_heldKeyCount = 0;
    // m_capturing keeps whether start succeeded, so stopRecording and the destructor stop only a
    // capture that runs.
    if (!m_capturing) m_capturing = m_capture.start(*this);
    // The name list has one line per macro in use, so m is a record; keep to the table anyway.
    m = std::min(m, kMacroCapacity - 1);
    m_recordingMacroIndex = m;
    m_state.releaseLineCount = 0;
    m_state.pressLineCount = 0;
    m_recordedStepCount = 0;
    const std::u16string name = m_state.macroNameList->lineText(m);
    m_state.macroTable.edit([&](MacroTable& table) {
        Macro& macro = table.macros[static_cast<std::size_t>(m)];
        macro = Macro{};
        macro.setName(name);
        macro.repeatEnabled = 0;
        macro.repeatCount = 1;
    });
    m_state.currentMacroIndex = m;
    if (EditBox* repeat = m_state.repeatCountEdit) {
        repeat->setText(u"1");
        repeat->setEnabled(false);
    }
    if (ListBox* events = m_state.macroEventList) clearListBox(*events);
}

void MacroRecorder::stopRecording() {
    const auto m = static_cast<std::size_t>(m_recordingMacroIndex);
    const auto steps = static_cast<std::uint8_t>(m_recordedStepCount);
    m_state.macroTable.edit([&](MacroTable& table) { table.macros[m].eventCount = steps; });
    if (m_capturing) {
        m_capture.stop();
        m_capturing = false;
    }
}

bool MacroRecorder::recordKeyMessage(std::uint32_t message, std::uint64_t firstParameter) {
    if (m_state.recording && isKeyMessage(message)) {
        takeKeyMessage(message, static_cast<std::uint32_t>(firstParameter));
    }
    if (message == kKeyDown && (firstParameter == kVkEscape || firstParameter == kVkReturn)) {
        return true;
    }
    return firstParameter == kVkF10;
}

void MacroRecorder::keyEvent(KeyMessageKind kind, std::uint32_t virtualKey) {
    recordKeyMessage(static_cast<std::uint32_t>(kind), virtualKey);
}

void MacroRecorder::takeKeyMessage(std::uint32_t message, std::uint32_t key) {
    const bool repeat = message == m_lastKeyMessage && key == m_lastKeyCode;
    const int n = m_recordedStepCount;
    // A repeated message, or one arriving after 216 steps, skips the body but still updates the
    // memory below.
    if (!repeat && n < kMaxSteps) {
        const bool press = isPress(message);
        // A press that cannot be taken leaves the repeat filter as it was, and so does a release
        // whose press was not taken.
        if (press && (m_state.pressLineCount >= kMaxPressLines || m_heldKeyCount >= kMaxHeldKeys)) {
            return;
        }
        // Only the low byte of the key is stored. It lands in slot n before the release check
        // below, which may still return; the slot then lies past the event count and the next step
        // taken overwrites it.
        const auto code = static_cast<std::uint8_t>(key & 0xFF);
        const auto step = static_cast<std::size_t>(n);
        const auto macroIndex = static_cast<std::size_t>(m_recordingMacroIndex);
        m_state.macroTable.edit(
            [&](MacroTable& table) { table.macros[macroIndex].steps[step].code = code; });
        std::uint8_t action = kActionPress;
        if (press) {
            m_heldKeys[static_cast<std::size_t>(m_heldKeyCount)] = code;
            ++m_heldKeyCount;
        } else {
            const auto held = m_heldKeys.begin();
            const auto found = std::find(held, held + m_heldKeyCount, code);
            if (found == held + m_heldKeyCount) return;
            // Removes the released key and keeps the others oldest first: with 65, 66 and 67 held,
            // releasing 66 leaves 65, 67 and a zero slot.
            std::copy(found + 1, held + m_heldKeyCount, found);
            --m_heldKeyCount;
            m_heldKeys[static_cast<std::size_t>(m_heldKeyCount)] = 0;
            action = kActionRelease;
        }
        // Also called for the first step, so that step's time starts the gap to the second.
        const std::int32_t wait = elapsedMs();
        const Macro macro = m_state.macroTable.edit([&](MacroTable& table) {
            Macro& target = table.macros[macroIndex];
            target.steps[step].action = action;
            // The wait belongs to the step before. A press at 1000 ms and a release at 1250 ms
            // give delays[0] = 250, and the newest step gets 30 ms until another follows. Step 0
            // alone keeps the 0 of the emptied record.
            if (n > 0) {
                target.delays[step - 1] = static_cast<std::uint16_t>(wait);
                target.delays[step] = kWaitAfterNewestStep;
            }
            // A copy, so the lines are added outside the guard.
            return target;
        });
        appendStepLines(m_state, m_window, macro, n);
        m_recordedStepCount = n + 1;
    }
    m_lastKeyMessage = message;
    m_lastKeyCode = key;
}

std::int32_t MacroRecorder::elapsedMs() {
    const std::int32_t now = m_clock.millisecondOfDay();
    std::int32_t elapsed = now - m_lastStepTime;
    m_lastStepTime = now;
    // Past midnight, last 86,399,900 and now 100 give -86,399,800; adding a day gives 200 ms. Any
    // gap over 65,535 ms is clamped to 65,535.
    if (elapsed < 0) elapsed += kMillisecondsPerDay;
    return std::clamp(elapsed, 0, kMaxWait);
}

}  // namespace torvane
