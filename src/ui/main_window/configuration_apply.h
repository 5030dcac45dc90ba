#pragma once

namespace torvane {

// Sends the current profile to the mouse and saves it as the applied one (the apply element of
// the main window). UI thread only.
class ConfigurationApply {
  public:
    virtual ~ConfigurationApply() = default;
    virtual void applyConfiguration() = 0;
};

}  // namespace torvane
