#pragma once

#include <windows.h>

#include <string>

namespace torvane {

// A named event per process in the user's session: setting it asks that process to quit as
// Ctrl+C would. The process listens on it (QuitSignals); another one sets it to end it cleanly
// (MouseClaim::takeOver). Whichever side comes first makes the event, so a request made before
// the process listens is not lost while the asking side keeps its handle. Manual reset: once
// set it stays set. Null when the event cannot be made or opened.
inline HANDLE openQuitEvent(DWORD pid) {
    const std::wstring name = L"Local\\torvane-gmouse.quit." + std::to_wstring(pid);
    return CreateEventW(nullptr, TRUE, FALSE, name.c_str());
}

}  // namespace torvane
