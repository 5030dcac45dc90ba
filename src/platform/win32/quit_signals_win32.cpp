// Windows: Ctrl+C, Ctrl+Break, closing the console and this process's quit event (set by
// another program, see quit_event_win32.h) become the quit request. There is no pipe to watch
// (fd() stays -1); the waits block on a condition variable instead.

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/quit_signals.h"
#include "platform/win32/quit_event_win32.h"

namespace torvane {

namespace {

std::atomic<bool> g_quitRequested{false};
std::mutex g_mutex;  // guards nothing but the condition variable's wait
std::condition_variable g_changed;
HANDLE g_quitEvent = nullptr;
HANDLE g_quitEventWait = nullptr;

void raiseQuit() {
    {
        std::lock_guard lock(g_mutex);
        g_quitRequested.store(true);
    }
    g_changed.notify_all();
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            raiseQuit();
            return TRUE;
        default:
            return FALSE;
    }
}

VOID CALLBACK onQuitEvent(PVOID, BOOLEAN) {
    raiseQuit();
}

}  // namespace

QuitSignals::QuitSignals() {
    g_quitRequested.store(false);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    // Without the event only the console asks; the program runs all the same.
    g_quitEvent = openQuitEvent(GetCurrentProcessId());
    if (g_quitEvent && !RegisterWaitForSingleObject(&g_quitEventWait, g_quitEvent, onQuitEvent,
                                                    nullptr, INFINITE, WT_EXECUTEONLYONCE)) {
        g_quitEventWait = nullptr;
    }
}

QuitSignals::~QuitSignals() {
    // Waits for a callback that is running: none outlives the object.
    if (g_quitEventWait) UnregisterWaitEx(g_quitEventWait, INVALID_HANDLE_VALUE);
    if (g_quitEvent) CloseHandle(g_quitEvent);
    g_quitEventWait = g_quitEvent = nullptr;
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

void QuitSignals::requestQuit() {
    raiseQuit();
}

bool QuitSignals::quitRequested() const {
    return g_quitRequested.load();
}

bool QuitSignals::waitForQuit(std::optional<std::chrono::milliseconds> timeout) {
    std::unique_lock lock(g_mutex);
    const auto requested = [] { return g_quitRequested.load(); };
    if (!timeout) {
        g_changed.wait(lock, requested);
        return true;
    }
    return g_changed.wait_for(lock, *timeout, requested);
}

bool QuitSignals::waitForInput(int) {
    // A console's input cannot be waited on together with the request: the read itself blocks.
    return !quitRequested();
}

bool QuitSignals::poll(int, int) {
    return !quitRequested();
}

}  // namespace torvane
