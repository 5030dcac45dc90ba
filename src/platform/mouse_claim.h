#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/private_folder.h"

namespace torvane {

// Which program drives the mouse: the window (torvane-gmouse) or the headless driver
// (torvane-ctl driver), never both at once. The claim is a lock on one file in the user's
// private folder, held for the whole run of the program that drives; the system drops it when
// that program ends, however it ends, and names the process that holds it, so a crashed holder
// never blocks and a stale file never misleads. The holder writes its role into the file.
// Main thread of the program that owns the object; one object per process.
class MouseClaim {
  public:
    enum class Role { Window, Driver };
    enum class Outcome {
        Claimed,  // this process drives the mouse now
        Held,     // another process does: holder() says which
        NoLock    // no private folder, or its lock cannot be made: nothing can be checked
    };
    struct Holder {
        long pid = 0;              // 0 when the system does not say
        std::optional<Role> role;  // nullopt while the holder has not written it yet
    };

    explicit MouseClaim(Role role, std::filesystem::path folder = privateFolder());
    ~MouseClaim();
    MouseClaim(const MouseClaim&) = delete;
    MouseClaim& operator=(const MouseClaim&) = delete;

    // Takes the claim when no other process holds it.
    Outcome tryClaim();
    // Takes the claim from a headless driver: asks it to end as Ctrl+C would (it then sends its
    // driver-off report) and waits up to `timeout` for it to go. Held when it did not go in time
    // or when the holder is not a headless driver.
    Outcome takeOver(std::chrono::milliseconds timeout);

    // Who held the claim when tryClaim or takeOver last found it held.
    const Holder& holder() const { return m_holder; }
    // The lock file; empty without a private folder.
    const std::filesystem::path& lockPath() const { return m_path; }

  private:
    void writeRole();

    Role m_role;
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_claimed = false;
    Holder m_holder;
};

// The name of the lock file in the private folder.
inline constexpr char kMouseClaimFileName[] = "torvane-gmouse.mouse.lock";

}  // namespace torvane
