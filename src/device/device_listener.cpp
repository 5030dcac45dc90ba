/*
 * Reads input reports from the mouse's read collection on a raised thread and turns them into
 * hand-over signals for the engine. run waits for the read handle to open and registers the device
 * so that a stop can cancel a blocked read. It then reads through readAndHandle and records the
 * generation of a handle that went away or was cancelled, so the next wait looks for a newer one.
 * pass does one read on the caller's thread. handleDeviceEvent acts only on the confirm report
 * until it arrives; after that, presses start button events and releases or repeated presses
 * request stops.
 */
#include "device/device_listener.h"

#include <algorithm>
#include <condition_variable>

#include "base/app_window.h"
#include "base/raised_thread.h"
#include "device/device_link.h"
#include "device/driver_signals.h"
#include "device/hid_backend.h"
#include "device/input_report.h"
#include "device/mouse_removal.h"

namespace torvane {

void handleDeviceEvent(DriverSignals& handOver, bool holdMode, std::span<const std::uint8_t> report,
                       AppWindow& window) {
    // Reports too short to hold both an id and an event byte are ignored.
    if (report.size() < 2) return;
    const std::uint8_t reportId = report[0];
    const std::uint8_t event = report[1];

    // After the confirm, presses and releases are handled here and the confirm check below is
    // never reached again.
    if (handOver.ackReceived == 1) {
        if (isPressEvent(event)) {
            if (handOver.buttonEventPending == 0) {
                // A stop left by an earlier release belongs to no action any more; the engine
                // may not have dropped it yet, and it must not cut this press's action short.
                handOver.stopRequested = 0;
                handOver.buttonEventCode = event;
                handOver.buttonEventPending = 1;
                handOver.wakeEngine();
            } else if (!holdMode) {
                handOver.stopRequested = 1;
                handOver.wakeEngine();
            }
        } else if (event == kReleaseEvent && holdMode) {
            handOver.stopRequested = 1;
            handOver.wakeEngine();
        }
        return;
    }

    if (isConfirmReport(reportId, event)) {
        // Before the confirm, every report but the confirm one is dropped; the confirm also clears
        // the blink flags and asks for a repaint.
        handOver.ackReceived = 1;
        handOver.confirmBlinkStarted = 0;
        handOver.confirmBlinkOn = 0;
        window.requestRepaint();
    }
}

DeviceListener::DeviceListener(DriverSignals& handOver, DeviceLink& link,
                               const SharedValue<std::int32_t>& repeatWhileHeld, AppWindow& window,
                               MouseRemovalMonitor* removal, std::chrono::microseconds passPause)
    : m_signals(handOver),
      m_link(link),
      m_repeatWhileHeld(repeatWhileHeld),
      m_window(window),
      m_removal(removal),
      m_passPause(passPause) {}

DeviceListener::~DeviceListener() {
    stop();
}

void DeviceListener::start() {
    // start does nothing while the thread runs; stop, also called by the destructor, requests the
    // stop and joins.
    if (m_thread.joinable()) return;
    m_thread = startRaised(m_priority, m_grant, [this](std::stop_token stop) { run(stop); });
}

void DeviceListener::stop() {
    if (!m_thread.joinable()) return;
    m_thread.request_stop();
    m_thread.join();
}

void DeviceListener::run(std::stop_token stop) {
    // m_mutex guards m_reading both here and in the loop, so the callback only cancels a device
    // the loop has not yet released.
    const std::stop_callback cancelRead(stop, [this] {
        std::lock_guard lock(m_mutex);
        if (m_reading) m_reading->cancelRead();
    });
    std::mutex pauseMutex;
    std::condition_variable_any pause;
    std::uint64_t goneGeneration = 0;  // a handle whose device has gone is not read again

    while (!stop.stop_requested()) {
        // waitForOpen passes over the generation in goneGeneration; an empty device means the stop
        // was requested.
        const DeviceHandle::Snapshot handle = m_link.readHandle.waitForOpen(stop, goneGeneration);
        if (!handle.device) break;  // stop requested
        {
            std::lock_guard lock(m_mutex);
            m_reading = handle.device;
        }
        // Checked again, since a stop requested before m_reading was set found nothing to cancel.
        if (stop.stop_requested()) break;

        const HidReadStatus status = readAndHandle(handle);
        {
            std::lock_guard lock(m_mutex);
            m_reading.reset();
        }
        if (status == HidReadStatus::Gone) {
            goneGeneration = handle.generation;
        } else if (status == HidReadStatus::Cancelled) {
            // The continue skips the pause, so a cancelled read goes straight back to the loop
            // check.
            goneGeneration = handle.generation;  // a cancelled handle never reads again
            continue;
        }

        // The predicate is always false, so the wait lasts the full pause unless a stop ends it
        // early.
        if (m_passPause.count() > 0) {
            std::unique_lock lock(pauseMutex);
            pause.wait_for(lock, stop, m_passPause, [] { return false; });
        }
    }
    std::lock_guard lock(m_mutex);
    m_reading.reset();
}

bool DeviceListener::pass() {
    const DeviceHandle::Snapshot handle = m_link.readHandle.snapshot();
    if (handle.state != HandleState::Open || !handle.device) return false;
    return readAndHandle(handle) == HidReadStatus::Report;
}

HidReadStatus DeviceListener::readAndHandle(const DeviceHandle::Snapshot& handle) {
    // A collection that names no input length reads whole reports up to the buffer's size.
    const std::size_t length =
        handle.caps.inputReportLength == 0
            ? m_event.size()
            : std::min<std::size_t>(handle.caps.inputReportLength, m_event.size());
    const HidReadResult result = handle.device->readInputReport(std::span(m_event).first(length));
    if (result.status == HidReadStatus::Report) {
        // A stored MACRO_MODE2 other than 0 counts as hold mode.
        handleDeviceEvent(m_signals, m_repeatWhileHeld != 0,
                          std::span(m_event).first(std::min(result.length, length)), m_window);
    } else if (result.status == HidReadStatus::Gone && m_removal != nullptr) {
        m_removal->onReadDeviceGone();
    }
    return result.status;
}

}  // namespace torvane
