#pragma once

namespace torvane {

// Hears of the computer going to sleep and waking up. Called on the watch's thread.
class PowerListener {
  public:
    virtual ~PowerListener() = default;
    virtual void aboutToSleep() = 0;
    virtual void resumed() = 0;
};

// Tells a listener of sleep and resume, from start() until the watch is destroyed. A platform or
// session without such notices (no system bus) simply tells nothing.
class PowerWatch {
  public:
    virtual ~PowerWatch() = default;
    // Starts telling `listener` (which must outlive the watch); false when nothing will be told.
    virtual bool start(PowerListener& listener) = 0;
    // Looks for a sleep that has not been told yet, now, on the caller's thread (a watch that
    // learns of a sleep only afterwards). Any thread.
    virtual void poll() {}
};

}  // namespace torvane
