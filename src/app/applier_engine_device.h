#pragma once

#include "app/profile_applier.h"
#include "engine/engine_device.h"

namespace torvane {

// The engine's device port over the profile applier. The sender beneath serialises its reports,
// so the engine thread may use it beside the UI thread.
class ApplierEngineDevice final : public EngineDevice {
  public:
    explicit ApplierEngineDevice(ProfileApplier& applier) : m_applier(applier) {}
    void sendDpiAndLed(std::int32_t level, std::uint8_t ledValue) override {
        m_applier.sendDpiAndLed(level, ledValue);
    }
    void applyConfiguration() override { m_applier.applyConfiguration(); }

  private:
    ProfileApplier& m_applier;
};

}  // namespace torvane
