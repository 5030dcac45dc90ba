/*
 * Runs the engine thread that turns a press handed over by the listener into the function of its
 * button slot. start() launches run() on a jthread that can raise its own priority. run() loops
 * over pass(), which either handles the pending press through handlePendingEvent() and
 * handleSlot() or reports that nothing is pending, so the thread blocks on the wake counter. The
 * DPI and LED functions update the shared profile state first, then send a report to the mouse,
 * request a repaint and write the change to the config file, in that order.
 */
#include "engine/driver_engine.h"

#include <chrono>

#include "base/app_window.h"
#include "base/program_paths.h"
#include "base/raised_thread.h"
#include "base/stored_index.h"
#include "base/virtual_keys.h"
#include "device/driver_signals.h"
#include "device/input_report.h"
#include "engine/deadline_clock.h"
#include "engine/engine_device.h"
#include "engine/input_injector.h"
#include "engine/macro_playback.h"
#include "engine/shell.h"
#include "macro/shared_macro_table.h"
#include "profile/button_function.h"
#include "profile/profile_state.h"
#include "profile/profile_store.h"

namespace torvane {

namespace {

// Codes from Macro1 upward select macros by offset: Macro1's own code plays macro 0, and the code
// one above it plays macro 1.
constexpr std::int32_t kFirstMacroCode = codeOf(ButtonFunction::Macro1);
constexpr std::uint8_t kLedOff = 3;
constexpr std::int32_t kProfileCount = 5;
constexpr auto kCtrlCombinationPause = std::chrono::milliseconds(20);

}  // namespace

DriverEngine::DriverEngine(const EngineShared& shared, ProfileStore& store, AppWindow& window,
                           EngineDevice& device, InputInjector& injector, Shell& shell,
                           DeadlineClock& clock)
    : m_shared(shared),
      m_signals(shared.handOver),
      m_profile(shared.profile),
      m_store(store),
      m_window(window),
      m_device(device),
      m_injector(injector),
      m_shell(shell),
      m_clock(clock) {}

// The thread is joined before any member it uses is destroyed.
DriverEngine::~DriverEngine() {
    stop();
}

void DriverEngine::start() {
    // A second start() while the thread exists does nothing. m_grant receives what the raise
    // obtained.
    if (m_thread.joinable()) return;
    m_thread = startRaised(m_priority, m_grant, [this](std::stop_token stop) { run(stop); });
}

void DriverEngine::stop() {
    if (!m_thread.joinable()) return;
    m_thread.request_stop();
    m_signals.wakeEngine();  // the idle wait only ends on a change of the counter
    // join returns once run() has returned. In a macro, that happens after its current sleep,
    // which the stop token cuts short.
    m_thread.join();
}

void DriverEngine::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        m_loopPasses.fetch_add(1, std::memory_order_relaxed);
        // Read the counter before the flags: a change after this read ends the wait at once.
        const std::uint32_t seen = m_signals.engineWakeCounter.load();
        // Only an idle pass waits. After a handled press the loop checks the flags again at once.
        if (!pass(stop)) m_signals.engineWakeCounter.waitForChange(seen);
    }
}

bool DriverEngine::pass(std::stop_token stop) {
    if (m_signals.buttonEventPending.load() == 0) {
        // A stop raised while nothing plays belongs to no action; dropping it here keeps it from
        // cutting the next one short.
        m_signals.stopRequested.store(0);
        return false;
    }
    handlePendingEvent(stop);
    return true;
}

void DriverEngine::handlePendingEvent(std::stop_token stop) {
    for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
        // Every slot whose press event matches is handled, in slot order, so two slots that share
        // an event code both act.
        if (m_signals.buttonEventCode.load() == pressEventOfSlot(slot)) handleSlot(slot, stop);
    }
    // These are cleared only after the action has ended. A stop the listener raised during it has
    // done its work and must not reach the next action.
    m_signals.buttonEventPending.store(0);
    m_signals.stopRequested.store(0);
}

void DriverEngine::handleSlot(int slot, std::stop_token stop) {
    if (slot < 1 || slot > kButtonSlotCount) return;
    // Slot numbers index the per-slot arrays directly, so this method never reads element 0.
    const auto index = static_cast<std::size_t>(slot);
    // A nonzero DPI step overrides whatever function the slot has.
    if (const std::int32_t step = m_profile.dpiButtonStep[index].load(); step != 0) {
        stepDpi(step);
        return;
    }
    const std::int32_t code = m_profile.config.buttonFunction[index].load();
    // Computed in 64 bits so the difference of two 32-bit codes cannot overflow. A code below
    // Macro1, or one at or past the table's count, falls through to the switch.
    const std::int64_t macro = static_cast<std::int64_t>(code) - kFirstMacroCode;
    if (macro >= 0 && macro < m_shared.macros.count()) {
        const auto rest =
            isRealTime(m_grant.load()) ? kRealTimeStepRest : std::chrono::microseconds::zero();
        playMacro(m_shared, static_cast<int>(macro), m_injector, m_clock, stop, rest);
        return;
    }
    switch (static_cast<ButtonFunction>(code)) {
        case ButtonFunction::LedToggle:
            toggleLed();
            break;
        case ButtonFunction::Mute:
            // Only the press is sent, because the mute key acts on the press alone.
            m_injector.keyEvent(kVkVolumeMute, 0, 0);
            break;
        case ButtonFunction::Copy:
            keyCombination(kVkControl, kVkC, true, stop);
            break;
        case ButtonFunction::Paste:
            keyCombination(kVkControl, kVkV, true, stop);
            break;
        case ButtonFunction::SelectAll:
            keyCombination(kVkControl, kVkA, true, stop);
            break;
        case ButtonFunction::Undo:
            keyCombination(kVkControl, kVkZ, true, stop);
            break;
        case ButtonFunction::CloseWindow:
            // Alt+F4 is sent without the pause that the Ctrl combinations take.
            keyCombination(kVkMenu, kVkF4, false, stop);
            break;
        case ButtonFunction::OpenComputer:
            m_shell.openComputer();
            break;
        case ButtonFunction::LockScreen:
            m_shell.lockSession();
            break;
        case ButtonFunction::Calculator:
            m_shell.openCalculator();
            break;
        case ButtonFunction::CommandPrompt:
            m_shell.openCommandPrompt();
            break;
        case ButtonFunction::NextConfig:
            nextConfiguration();
            break;
        // Any other code, including the macro codes beyond the table's count, does nothing.
        default:
            break;
    }
}

void DriverEngine::keyCombination(std::uint8_t modifier, std::uint8_t key, bool pause,
                                  const std::stop_token& stop) {
    // The order is modifier down, key down, key up, modifier up. The letter goes through
    // shortcutKeyEvent so it follows the session's layout.
    m_injector.keyEvent(modifier, 0, 0);
    m_injector.shortcutKeyEvent(key, m_injector.scanCodeOf(key), 0);
    // The pause is not cut short by a stop request: a further press never interrupts the
    // combination. Only the end of the engine does, and the releases still follow.
    if (pause) m_clock.sleepUntil(m_clock.now() + kCtrlCombinationPause, stop);
    m_injector.shortcutKeyEvent(key, m_injector.scanCodeOf(key), kKeyEventKeyUp);
    m_injector.keyEvent(modifier, 0, kKeyEventKeyUp);
}

void DriverEngine::stepDpi(std::int32_t step) {
    MouseConfig& config = m_profile.config;
    // A level outside 0..3 (a hand-edited profile) steps from stage 0; the result is a stage.
    const int from = static_cast<int>(dpiStageOf(config.currentDpiLevel.load()));
    const auto enabled = [&](int stage) {
        return config.dpiLevelEnabled[static_cast<std::size_t>(stage)].load() == 1;
    };
    int level = from;
    // For example, from stage 2 with only stages 0 and 1 enabled, a step of -1 lands on 1; with
    // none enabled below, the level stays 2. A step of 1 searches upward without wrapping, and any
    // other step cycles.
    if (step < 0) {
        for (int stage = from - 1; stage >= 0; --stage) {
            if (enabled(stage)) {
                level = stage;
                break;
            }
        }
    } else if (step == 1) {
        for (int stage = from + 1; stage < kDpiStageCount; ++stage) {
            if (enabled(stage)) {
                level = stage;
                break;
            }
        }
    } else {
        // Cycle: at most one round, so a profile with no enabled stage keeps its level.
        for (int i = 1; i <= kDpiStageCount; ++i) {
            // With stages 0..3, a start at 3 where only stage 1 is enabled tries 0 first, then 1,
            // and ends on 1.
            const int stage = (from + i) % kDpiStageCount;
            if (enabled(stage)) {
                level = stage;
                break;
            }
        }
    }
    config.currentDpiLevel = level;
    // The report carries the applied LED mode, not config.ledMode, and the file gets the DPI level
    // of the current profile.
    m_device.sendDpiAndLed(level, m_profile.appliedLedMode.load());
    m_window.requestRepaint();
    m_store.writeDpiLevel(m_shared.paths.configFilePath, m_profile.currentConfigIndex.load());
}

void DriverEngine::toggleLed() {
    // A mode of 3 (off) turns to 0, and any other mode turns to 3. Both the profile's mode and the
    // applied mode change, so later DPI reports keep it.
    const std::uint8_t mode = m_profile.config.ledMode.load() == kLedOff ? 0 : kLedOff;
    m_profile.config.ledMode = mode;
    m_profile.appliedLedMode = mode;
    const auto level =
        static_cast<std::int32_t>(dpiStageOf(m_profile.config.currentDpiLevel.load()));
    m_device.sendDpiAndLed(level, mode);
    m_window.requestRepaint();
    m_store.writeLedStatus(m_shared.paths.configFilePath, m_profile.currentConfigIndex.load());
}

void DriverEngine::nextConfiguration() {
    const std::int32_t current = m_profile.currentConfigIndex.load();
    // 1 -> 2 -> ... -> 5 -> 1; a number outside 1..5 from a hand-edited file starts over at 1.
    const std::int32_t next = (current >= 1 && current < kProfileCount) ? current + 1 : 1;
    m_profile.currentConfigIndex = next;
    m_store.loadProfile(m_shared.paths.configFilePath, next, false);
    // The mouse gets the profile only after it has been loaded from the file.
    m_device.applyConfiguration();
    m_window.requestRepaint();
}

}  // namespace torvane
