#pragma once

#include "device/device_link.h"
#include "engine/driver_engine.h"
#include "ui/window_state.h"

namespace torvane {

// The one process-wide record shared by the window, the worker threads and the stores: the
// records each subsystem owns (paths, profile, driver signals, macros, the window's state, see
// WindowState) and the device link.
//
// Threads: fields that the listener, the engine or an animation step machine touch besides the
// UI thread are std::atomic (or SharedValue inside MouseConfig) of the stated width. Everything
// else is touched on the UI thread alone. The macro table has its own guard.
struct AppState : WindowState {
    DeviceLink deviceLink;
};

// What the driver engine works on, taken from the program's record.
inline EngineShared engineSharedOf(AppState& state) {
    return {state, state, state.macroTable, state};
}

}  // namespace torvane
