// The other process of the Windows claim tests: claim_holder FOLDER window|driver. Takes the
// claim, writes "y" (or "n" when it did not get it) to its output, and then, as the headless
// driver does, starts to listen for a quit request only a moment later. Ends with 0 when asked
// to quit, 3 when nobody asked within 30 s.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/mouse_claim.h"
#include "platform/quit_signals.h"

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    using torvane::MouseClaim;
    if (argc != 3) return 2;
    const MouseClaim::Role role =
        std::strcmp(argv[2], "window") == 0 ? MouseClaim::Role::Window : MouseClaim::Role::Driver;
    MouseClaim claim(role, std::filesystem::path(argv[1]));
    const bool claimed = claim.tryClaim() == MouseClaim::Outcome::Claimed;
    std::fputs(claimed ? "y" : "n", stdout);
    std::fflush(stdout);
    std::this_thread::sleep_for(300ms);
    torvane::QuitSignals quit;
    return quit.waitForQuit(30s) ? 0 : 3;
}
