#include "engine/macro_playback.h"

#include <algorithm>
#include <chrono>

#include "base/key_table.h"
#include "base/virtual_keys.h"
#include "device/driver_signals.h"
#include "engine/deadline_clock.h"
#include "engine/driver_engine.h"
#include "engine/input_injector.h"
#include "macro/shared_macro_table.h"
#include "profile/profile_state.h"

namespace torvane {

namespace {

struct MacroHeader {
    std::uint8_t eventCount = 0;
    std::int32_t repetitions = 0;
};

bool stopSeen(const DriverSignals& signals, const std::stop_token& stop) {
    return signals.stopRequested.load() == 1 || stop.stop_requested();
}

}  // namespace

std::uint8_t macroScanCode(std::uint8_t virtualKey, InputInjector& injector) {
    switch (virtualKey) {
        case kVkSnapshot:
            return 0x37;
        case kVkPause:
            return 0x45;
        case kVkLWin:
            return 0x5B;
        default:
            return injector.scanCodeOf(virtualKey);
    }
}

void emitMacroStep(const MacroEvent& event, InputInjector& injector) {
    if (event.action != kActionPress && event.action != kActionRelease) return;
    const bool release = event.action == kActionRelease;
    if (event.code < kCodeLeftButton) {
        std::uint32_t flags = isExtendedVirtualKey(event.code) ? kKeyEventExtendedKey : 0;
        if (release) flags |= kKeyEventKeyUp;
        injector.keyEvent(event.code, macroScanCode(event.code, injector), flags);
    } else if (event.code == kCodeLeftButton) {
        injector.mouseButtonEvent(release ? kMouseLeftUp : kMouseLeftDown);
    } else if (event.code == kCodeRightButton) {
        injector.mouseButtonEvent(release ? kMouseRightUp : kMouseRightDown);
    } else {
        injector.mouseButtonEvent(release ? kMouseMiddleUp : kMouseMiddleDown);
    }
}

std::int32_t macroRepetitions(const Macro& macro, std::int32_t macroRepeatWhileHeld) {
    // Any mode other than 0 (a hand-edited MACRO_MODE2 of 2, say) is hold mode, as it is for the
    // listener, which then turns a release into a stop; so such a macro can always be ended.
    if (macroRepeatWhileHeld != 0) return kHeldMacroRepetitions;
    if (macro.repeatEnabled == 0) return 1;
    return macro.repeatCount;
}

void playMacro(const EngineShared& shared, int m, InputInjector& injector, DeadlineClock& clock,
               std::stop_token stop, std::chrono::microseconds stepRest) {
    if (m < 0 || m >= kMacroCapacity) return;
    const std::int32_t mode = shared.profile.config.macroRepeatWhileHeld.load();
    const MacroHeader header = shared.macros.read([&](const MacroTable& table) {
        const Macro& macro = table.macros[static_cast<std::size_t>(m)];
        return MacroHeader{macro.eventCount, macroRepetitions(macro, mode)};
    });
    if (header.repetitions <= 0) return;

    DeadlineClock::TimePoint deadline = clock.now();
    for (std::int32_t repetition = 0; repetition < header.repetitions; ++repetition) {
        for (int k = 0; k < header.eventCount; ++k) {
            // The UI thread may edit the macro while it plays; each step is copied afresh.
            const std::optional<MacroEvent> event = shared.macros.event(m, k);
            if (!event) break;
            emitMacroStep(*event, injector);
            deadline += std::chrono::milliseconds(event->delayMs);
            // The rest does not move the schedule: the next step with a delay catches up.
            const DeadlineClock::TimePoint wakeUp =
                stepRest.count() > 0 ? std::max(deadline, clock.now() + stepRest) : deadline;
            clock.sleepUntil(wakeUp, stop);
            if (stopSeen(shared.handOver, stop)) return;
        }
        if (stopSeen(shared.handOver, stop)) return;
    }
}

}  // namespace torvane
