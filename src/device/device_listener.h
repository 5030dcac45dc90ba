#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "base/shared_value.h"
#include "base/thread_priority.h"
#include "device/config_report.h"
#include "device/device_handle.h"
#include "device/hid_backend.h"

namespace torvane {

class AppWindow;
struct DeviceLink;
struct DriverSignals;
class HidDevice;
class MouseRemovalMonitor;

// One input report of the read collection as read: byte 0 the report id (6 in the
// confirmation), byte 1 the event (241..255 a press of hardware button event - 240, 0 a
// release); nothing else is examined.
using DeviceEvent = std::array<std::uint8_t, kReportBufferSize>;

// What one input report of the read collection does to the hand-over flags (byte 0 the report
// id, byte 1 the event; reports shorter than two bytes do nothing):
// - no confirmation awaited (ackReceived 1): a press (event > 240) is handed to the engine when
//   it is idle (buttonEventCode, then buttonEventPending); while it is busy a press stops the
//   macro in toggle mode and is dropped in hold mode. A release (event 0) stops the macro in
//   hold mode. The engine is woken after every change of its flags.
// - a confirmation awaited: only 06 00 counts; it ends the wait and asks for a repaint.
// Called on the listener thread; the window's repaint request is thread-safe.
// `holdMode` is the profile's MACRO_MODE2 (not 0: a macro repeats while the button is held).
void handleDeviceEvent(DriverSignals& handOver, bool holdMode, std::span<const std::uint8_t> report,
                       AppWindow& window);

// The worker that reads the mouse's input reports one at a time and hands them over through
// handleDeviceEvent, pausing after each pass. Until the read handle is open (and after its
// device has gone) it blocks without polling. Owns its thread: start() starts it, the
// destructor stops it, cancelling a read in progress (the cancelled handle stays cancelled).
class DeviceListener {
  public:
    static constexpr std::chrono::milliseconds kPassPause{2};

    // Reads from the link's read handle. `repeatWhileHeld` is the current profile's MACRO_MODE2,
    // read at every report. `removal` (may be null) hears of a read that failed because the
    // mouse has gone.
    DeviceListener(DriverSignals& handOver, DeviceLink& link,
                   const SharedValue<std::int32_t>& repeatWhileHeld, AppWindow& window,
                   MouseRemovalMonitor* removal, std::chrono::microseconds passPause = kPassPause);
    ~DeviceListener();
    DeviceListener(const DeviceListener&) = delete;
    DeviceListener& operator=(const DeviceListener&) = delete;

    // Before start(): the thread raises its own priority through `priority` first thing (null,
    // the default: it runs as started).
    void setThreadPriority(ThreadPriority* priority) { m_priority = priority; }
    // Starts the thread; with a priority port, returns once the thread has raised itself.
    void start();
    // What the thread obtained (Unchanged without a port or before start()).
    PriorityGrant priorityGrant() const { return m_grant.load(); }
    // Stops and joins the thread; start() may not be called again.
    void stop();

    // One pass of the loop on the caller's thread, without the pause, for a driver in virtual
    // time that knows a report is waiting (the read blocks until one arrives): reads one report
    // from the open read handle and hands it over. False when the read handle is not open or
    // nothing was read. Not while the thread runs.
    bool pass();

  private:
    void run(std::stop_token stop);
    // Reads one report from `handle` into m_event and hands it over, or tells the removal
    // handling of a device that has gone.
    HidReadStatus readAndHandle(const DeviceHandle::Snapshot& handle);

    DriverSignals& m_signals;
    DeviceLink& m_link;
    const SharedValue<std::int32_t>& m_repeatWhileHeld;
    AppWindow& m_window;
    MouseRemovalMonitor* m_removal;
    std::chrono::microseconds m_passPause;
    ThreadPriority* m_priority = nullptr;
    std::atomic<PriorityGrant> m_grant{PriorityGrant::Unchanged};
    DeviceEvent m_event{};  // the listener thread's buffer

    std::mutex m_mutex;  // guards m_reading, the device a read is in progress on
    std::shared_ptr<HidDevice> m_reading;
    std::jthread m_thread;  // last member: it stops before the others go
};

}  // namespace torvane
