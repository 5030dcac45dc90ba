/*
 * Simulates the mouse behind the HID backend port. enumerate and open expose a read and a write
 * collection. Feature reports sent on the write handle are logged and update State; press and
 * release queue input reports, which reads on the read handle take off a deque. One mutex guards
 * all of this, and the condition variable wakes blocked reads on a new report, an unplug or a
 * cancel. After each change the change callback runs outside the lock, on the caller's thread.
 */
#include "device/virtual_mouse.h"

#include <algorithm>

#include "device/config_report.h"
#include "device/input_report.h"
#include "profile/button_function.h"

namespace torvane {

// One open collection of the virtual mouse. Reads wait on the mouse's queue; cancellation is
// per handle and sticky.
class VirtualMouse::Handle : public HidDevice {
  public:
    Handle(VirtualMouse& mouse, HidAccess access) : m_mouse(mouse), m_access(access) {}

    bool sendFeatureReport(std::span<const std::uint8_t> report) override {
        // A handle does only what it was opened for: sending on a read handle returns false, and
        // reading on a write handle returns Failed.
        if (m_access != HidAccess::Write) return false;
        return m_mouse.receiveFeatureReport(report);
    }

    HidReadResult readInputReport(std::span<std::uint8_t> buffer) override {
        if (m_access != HidAccess::Read) return {HidReadStatus::Failed, 0};
        return m_mouse.readInputReport(buffer, m_cancelled);
    }

    void cancelRead() override {
        {
            std::lock_guard lock(m_mouse.m_mutex);
            // The flag is set under the mouse's mutex so the wait predicate of a blocked read sees
            // it. It is never cleared, so every later read on this handle returns Cancelled at
            // once. cancelReads wakes all waiters; reads on other handles recheck their own flags
            // and wait again.
            m_cancelled = true;
        }
        m_mouse.cancelReads();
    }

  private:
    VirtualMouse& m_mouse;
    HidAccess m_access;
    bool m_cancelled = false;  // guarded by the mouse's mutex
};

VirtualMouse::VirtualMouse() = default;
VirtualMouse::~VirtualMouse() = default;

std::vector<HidInterface> VirtualMouse::enumerate() {
    std::lock_guard lock(m_mutex);
    if (!m_plugged) return {};
    HidInterface read{kReadPath, kMouseVendorId, kMouseProductId,
                      HidCaps{kVendorUsage, kReadUsagePage, kInputReportLength, 0, 0}};
    HidInterface write{kWritePath, kMouseVendorId, kMouseProductId,
                       HidCaps{kVendorUsage, kWriteUsagePage, 0, 0, kFeatureReportLength}};
    return {read, write};
}

std::unique_ptr<HidDevice> VirtualMouse::open(const std::string& path, HidAccess access) {
    std::lock_guard lock(m_mutex);
    if (!m_plugged) return nullptr;
    // A path opens only with its own access, for example the read path with Read; any other
    // pairing gives null.
    const bool fits = (path == kReadPath && access == HidAccess::Read) ||
                      (path == kWritePath && access == HidAccess::Write);
    if (!fits) return nullptr;
    return std::make_unique<Handle>(*this, access);
}

bool VirtualMouse::receiveFeatureReport(std::span<const std::uint8_t> report) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_plugged) return false;
        // Every report is logged while plugged in, whatever it holds; only one at least a header
        // long with the configuration report id is decoded, as command byte 1, arg1 byte 2 and
        // arg2 byte 3.
        m_received.emplace_back(report.begin(), report.end());
        if (report.size() >= kConfigReportHeaderSize && report[0] == kConfigReportId) {
            const std::uint8_t arg1 = report[2];
            const std::uint8_t arg2 = report[3];
            switch (report[1]) {
                case kCommandAssignButton:
                    // arg1 is the hardware number, and any byte value fits the 256-entry array. An
                    // assignment clears driver-off, and code 31 arms the confirmation press.
                    m_state.deviceCode[arg1] = arg2;
                    m_state.driverOff = false;
                    if (arg2 == kReportToHostDeviceCode) m_state.awaitingConfirmPress = true;
                    break;
                case kCommandWheel:
                    m_state.wheelMode = arg1;
                    break;
                case kCommandDpiAndLed:
                    m_state.dpiStage = arg1;
                    m_state.dpiValueIndex = dpiValueIndexOf(arg2);
                    m_state.ledMode = ledModeOf(arg2);
                    break;
                case kCommandDriverOff:
                    m_state.driverOff = true;
                    m_state.awaitingConfirmPress = false;
                    break;
                default:
                    break;
            }
        }
    }
    // The callback runs after the lock is released, so a callback that calls state() does not
    // block on the same mutex.
    changed();
    return true;
}

HidReadResult VirtualMouse::readInputReport(std::span<std::uint8_t> buffer, const bool& cancelled) {
    std::unique_lock lock(m_mutex);
    // The count lets a caller see that a read has blocked before it presses a button.
    ++m_waitingReads;
    m_inputArrived.wait(lock, [&] { return cancelled || !m_plugged || !m_inputQueue.empty(); });
    --m_waitingReads;
    // Cancel is checked before unplug, so a cancelled handle still reports Cancelled after an
    // unplug.
    if (cancelled) return {HidReadStatus::Cancelled, 0};
    if (!m_plugged) return {HidReadStatus::Gone, 0};
    const auto report = m_inputQueue.front();
    m_inputQueue.pop_front();
    // A longer report is cut to the buffer: an 8-byte report read into a 4-byte buffer returns
    // length 4.
    const std::size_t length = std::min(buffer.size(), report.size());
    std::copy_n(report.begin(), length, buffer.begin());
    lock.unlock();
    changed();
    return {HidReadStatus::Report, length};
}

void VirtualMouse::cancelReads() {
    m_inputArrived.notify_all();
}

// The caller holds m_mutex.
void VirtualMouse::queueInputReport(std::uint8_t reportId, std::uint8_t event) {
    std::array<std::uint8_t, kInputReportLength> report{};
    report[0] = reportId;
    report[1] = event;
    m_inputQueue.push_back(report);
    m_inputArrived.notify_all();
}

void VirtualMouse::press(std::uint8_t hardwareNumber) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_plugged) return;
        // The button is held even when nothing is reported, so release() can still look up its
        // code.
        m_state.heldButton = hardwareNumber;
        // The first reported press after an assignment to code 31 sends the 06 00 confirmation
        // instead of a press. Later presses of hardware button 5 send 05 F5 (245). Numbers 0 and
        // above 15 are never reported.
        const bool reported =
            !m_state.driverOff && m_state.deviceCode[hardwareNumber] == kReportToHostDeviceCode;
        if (reported && m_state.awaitingConfirmPress) {
            m_state.awaitingConfirmPress = false;
            queueInputReport(kConfirmReportId, kConfirmEvent);
        } else if (reported && hardwareNumber >= 1 &&
                   hardwareNumber <= kMaxReportedHardwareNumber) {
            queueInputReport(kButtonReportId, pressEventOf(hardwareNumber));
        }
    }
    changed();
}

void VirtualMouse::release() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_plugged || !m_state.heldButton) return;
        const std::uint8_t held = *m_state.heldButton;
        m_state.heldButton.reset();
        // The code is read at release time, so a reassignment between press and release decides
        // whether 05 00 is sent.
        if (!m_state.driverOff && m_state.deviceCode[held] == kReportToHostDeviceCode) {
            queueInputReport(kButtonReportId, kReleaseEvent);
        }
    }
    changed();
}

void VirtualMouse::unplug() {
    {
        std::lock_guard lock(m_mutex);
        m_plugged = false;
        // Queued reports and the held button are dropped; State and the log stay. Waking the
        // waiters makes each blocked read return Gone.
        m_inputQueue.clear();
        m_state.heldButton.reset();
    }
    m_inputArrived.notify_all();
    changed();
}

void VirtualMouse::plugIn() {
    {
        std::lock_guard lock(m_mutex);
        // Handles opened before the unplug read and send again, since they check m_plugged on each
        // call.
        m_plugged = true;
    }
    changed();
}

std::vector<std::vector<std::uint8_t>> VirtualMouse::receivedReports() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

void VirtualMouse::clearReceivedReports() {
    {
        std::lock_guard lock(m_mutex);
        m_received.clear();
    }
    changed();
}

VirtualMouse::State VirtualMouse::state() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

std::size_t VirtualMouse::pendingInputReports() const {
    std::lock_guard lock(m_mutex);
    return m_inputQueue.size();
}

std::size_t VirtualMouse::waitingReads() const {
    std::lock_guard lock(m_mutex);
    return m_waitingReads;
}

void VirtualMouse::setChangeCallback(std::function<void()> callback) {
    std::lock_guard lock(m_mutex);
    m_changeCallback = std::move(callback);
}

void VirtualMouse::changed() {
    std::function<void()> callback;
    {
        std::lock_guard lock(m_mutex);
        callback = m_changeCallback;
    }
    if (callback) callback();
}

}  // namespace torvane
