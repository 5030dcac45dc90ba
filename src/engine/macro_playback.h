#pragma once

#include <chrono>
#include <cstdint>
#include <stop_token>

#include "macro/macro_table.h"

namespace torvane {

struct EngineShared;
class DeadlineClock;
class InputInjector;

// Times a macro is played when started by one press.
inline constexpr std::int32_t kHeldMacroRepetitions = 100000;

// The least a macro step waits when the engine runs at a real-time priority. A real-time thread
// that never sleeps keeps every ordinary program off its core, and a macro of 255 steps of 0 ms
// repeated 100000 times in hold mode would do just that; with this rest each step (one injected
// event, some microseconds of work) is followed by at least 100 us of sleep, so the engine takes
// a small part of one core whatever the macro says. Steps with a delay of their own are not
// touched: their deadline lies further ahead. A 0 ms step is 0.1 ms late at most.
inline constexpr std::chrono::microseconds kRealTimeStepRest{100};

// The scan code injected with a macro's key step: fixed for Print Screen, Pause and the left
// Windows key, looked up through the injector for every other key.
std::uint8_t macroScanCode(std::uint8_t virtualKey, InputInjector& injector);

// Injects one macro step: a key (codes below 240) or mouse button (240 left, 241 right, 242..255
// middle) press (action 1) or release (action 2). Any other action injects nothing.
void emitMacroStep(const MacroEvent& event, InputInjector& injector);

// How often macro `macro` plays: 100000 in hold mode (macroRepeatWhileHeld not 0), otherwise once,
// or repeatCount times when repetition is enabled.
std::int32_t macroRepetitions(const Macro& macro, std::int32_t macroRepeatWhileHeld);

// Plays macro `m` (0 <= m < the table's count) on the calling thread, the engine's: every step is
// read from the table afresh, injected, and followed by its delay, measured against an absolute
// deadline (the start plus all delays so far) so long macros do not drift. After each delay the
// macro ends when stopRequested is 1 (a further press, or the release in hold mode) or
// when `stop` asks the engine to end. Keys it pressed and did not release stay pressed.
// `stepRest` (kRealTimeStepRest on a real-time engine, 0 otherwise) is the least each step
// waits: a step whose deadline is nearer waits until `stepRest` after it was injected.
void playMacro(const EngineShared& shared, int m, InputInjector& injector, DeadlineClock& clock,
               std::stop_token stop = {}, std::chrono::microseconds stepRest = {});

}  // namespace torvane
