/*
 * Sends the current profile to the mouse: the button assignments, the wheel mode, then the active
 * DPI stage with the LED mode. It then repaints, sets the system pointer speed and saves the
 * profile, after first saving a copy under profile 6.
 */
#include "app/profile_applier.h"

#include "app/app_state.h"
#include "app/pointer_speed.h"
#include "base/app_window.h"
#include "base/stored_index.h"
#include "device/config_report.h"
#include "device/config_sender.h"
#include "device/input_report.h"
#include "profile/button_function.h"
#include "profile/profile_store.h"
#include "ui/animation/confirm_blink.h"

namespace torvane {

namespace {
// The profile number applyConfiguration also saves the current profile under.
constexpr std::int32_t kAppliedCopyProfile = 6;
}  // namespace

void ProfileApplier::applyConfiguration() {
    AppState& s = m_state;
    // ackReceived is set to 1 so that only the first report-to-host button in this pass arms the
    // confirmation; that button clears it.
    s.ackReceived = 1;

    const std::int32_t profile = s.currentConfigIndex;
    m_profiles.saveAppliedProfile(s.configFilePath, profile, kAppliedCopyProfile);

    for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        const DeviceCode code = deviceCodeOf(s.config.buttonFunction[index]);
        // dpiButtonStep is stored even for a slot with no device code, which is then not sent.
        s.dpiButtonStep[index] = code.dpiStep;
        if (!code.deviceCode) continue;
        m_sender.send(
            ConfigReport::make(kCommandAssignButton, kButtonHardwareId[index], *code.deviceCode));
        if (*code.deviceCode == kReportToHostDeviceCode && s.ackReceived == 1) {
            s.ackReceived = 0;
            s.confirmBlinkOn = 1;
            s.pendingConfirmButton = slot;
            // confirmBlinkStarted stops m_blink.start() from being called again once a blink has
            // started.
            if (s.confirmBlinkStarted == 0) {
                s.confirmBlinkStarted = 1;
                m_blink.start();
            }
        }
    }

    m_sender.send(
        ConfigReport::make(kCommandWheel, static_cast<std::uint8_t>(s.config.wheelMode.load()), 0));

    // The applied DPI copy is taken before sendDpiAndLed, which reads it by stage.
    for (std::size_t stage = 0; stage < kDpiStageCount; ++stage) {
        s.appliedDpiSetting[stage] = s.config.dpiSetting[stage].load();
    }
    s.appliedLedMode = s.config.ledMode.load();
    sendDpiAndLed(s.config.currentDpiLevel, s.appliedLedMode);

    m_window.requestRepaint();

    // The speed is set only when it can be read. NoPointerSpeed returns nullopt, so runs without a
    // desktop leave it unchanged.
    if (m_pointerSpeed.get()) m_pointerSpeed.set(systemPointerSpeedOf(s.config.pointerSpeed));

    m_profiles.saveProfile(s.configFilePath, profile);
}

void ProfileApplier::sendDpiAndLed(std::int32_t level, std::uint8_t ledValue) {
    const std::size_t stage = dpiStageOf(level);
    m_sender.sendDpiAndLed(static_cast<std::uint8_t>(stage), m_state.appliedDpiSetting[stage],
                           ledValue);
}

}  // namespace torvane
