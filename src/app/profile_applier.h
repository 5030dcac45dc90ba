#pragma once

#include <cstdint>

namespace torvane {

struct AppState;
class AppWindow;
class ConfigSender;
class ConfirmBlink;
class PointerSpeed;
class ProfileStore;

// Sends the current profile to the mouse. The UI thread applies; the engine thread applies (next
// profile) and sends DPI and LED steps; the sender keeps their reports apart.
class ProfileApplier {
  public:
    ProfileApplier(AppState& state, ProfileStore& profiles, ConfigSender& sender,
                   PointerSpeed& pointerSpeed, AppWindow& window, ConfirmBlink& blink)
        : m_state(state),
          m_profiles(profiles),
          m_sender(sender),
          m_pointerSpeed(pointerSpeed),
          m_window(window),
          m_blink(blink) {}

    // Sends the current profile (seven button assignments, wheel, DPI and LED), saves it, sets
    // the pointer speed and starts the confirmation wait for the first slot handed to the
    // driver.
    void applyConfiguration();
    // DPI stage `level` with its applied value, and LED mode `ledValue`. A level outside 0..3
    // is sent as stage 0 with stage 0's value.
    void sendDpiAndLed(std::int32_t level, std::uint8_t ledValue);

  private:
    AppState& m_state;
    ProfileStore& m_profiles;
    ConfigSender& m_sender;
    PointerSpeed& m_pointerSpeed;
    AppWindow& m_window;
    ConfirmBlink& m_blink;
};

// The pointer speed that a profile's DPI_SPEED sets: 8 is set as 7, others as they are.
constexpr int systemPointerSpeedOf(int pointerSpeed) {
    return pointerSpeed == 8 ? 7 : pointerSpeed;
}

}  // namespace torvane
