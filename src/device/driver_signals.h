#pragma once

#include <atomic>
#include <cstdint>

#include "base/wake_counter.h"

namespace torvane {

// The hand-over between the device listener, the driver engine and the window, and the state of
// the wait for the mouse's confirmation.
//
// The listener writes buttonEventCode before it raises buttonEventPending; only the engine
// lowers buttonEventPending and stopRequested. Whoever changes one of the two calls wakeEngine()
// afterwards, so the engine blocks instead of polling.
struct DriverSignals {
    std::atomic<std::int32_t> buttonEventPending{0};
    std::atomic<std::uint8_t> buttonEventCode{0};
    std::atomic<std::int32_t> stopRequested{0};
    std::atomic<std::uint8_t> ackReceived{1};           // 1: no confirmation awaited
    std::atomic<std::int32_t> pendingConfirmButton{0};  // slot 1..7 whose confirmation is awaited
    std::atomic<std::uint8_t> confirmBlinkOn{0};
    std::atomic<std::uint8_t> confirmBlinkStarted{0};
    std::atomic<std::uint8_t> blinkThreadActive{0};
    // Bumped and notified after every change the engine waits for (and when it must stop).
    WakeCounter engineWakeCounter;

    void wakeEngine() { engineWakeCounter.bump(); }
};

}  // namespace torvane
