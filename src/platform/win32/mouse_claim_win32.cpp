// Windows: the claim is not checked yet; the window and the headless driver do not look for
// each other there.

#include "platform/mouse_claim.h"

namespace torvane {

MouseClaim::MouseClaim(Role role, std::filesystem::path folder) : m_role(role) {
    if (!folder.empty()) m_path = folder / kMouseClaimFileName;
}

MouseClaim::~MouseClaim() = default;

MouseClaim::Outcome MouseClaim::tryClaim() {
    return Outcome::NoLock;
}

MouseClaim::Outcome MouseClaim::takeOver(std::chrono::milliseconds) {
    return Outcome::NoLock;
}

}  // namespace torvane
