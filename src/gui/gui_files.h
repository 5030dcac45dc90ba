#pragma once

#include <optional>

#include "base/program_paths.h"

namespace torvane {

class MessageBox;
class MouseClaim;

// The files of this run: the layout chosen once (portable beside the program, or per-user), and
// on the first per-user start the user's files made from the shipped defaults. Nullopt after
// telling the user (stderr and `messageBox`) why they cannot be made. UI thread, at start-up.
std::optional<ProgramPaths> programFiles(MessageBox& messageBox);

// Takes the mouse for the window: a headless driver that drives it is asked to end (it sends its
// driver-off report as on Ctrl+C) and waited for. False after telling the user when it did not
// end in time. Where the claim cannot be checked at all, the window goes on. UI thread.
bool claimMouseForWindow(MouseClaim& claim, MessageBox& messageBox);

}  // namespace torvane
