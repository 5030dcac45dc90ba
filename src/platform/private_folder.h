#pragma once

#include <filesystem>

namespace torvane {

// The folder for the program's locks and sockets that only this user may enter, so that no
// other local user can take a lock first or answer in the program's place:
// $XDG_RUNTIME_DIR when it is a private folder of this user, else
// "<temporary folder>/torvane-gmouse-<uid>", else "$HOME/.cache/torvane-gmouse" (each made with
// mode 0700 when missing, and used only when it is a real folder owned by this user that no one
// else may enter). Empty when none is usable. On Windows: the user's temporary folder, which is
// private to the user already.
std::filesystem::path privateFolder();

}  // namespace torvane
