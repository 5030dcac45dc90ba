/*
 * Moves a profile to and from a user-chosen file. Both functions build their dialog request the
 * same way and differ only in the dialog mode and the ProfileStore call. A cancelled dialog
 * returns before the store or the window is touched. Both use the single section number
 * kTransferProfile.
 */
#include "ui/main_window/profile_transfer.h"

#include "base/app_window.h"
#include "base/file_dialog.h"
#include "base/program_paths.h"
#include "profile/profile_store.h"

namespace torvane {

namespace {

// The profile number of an exported profile file's one section.
constexpr std::int32_t kTransferProfile = 7;

// Both modes start in the folder of the configuration file. Only the save mode adds the default
// extension and asks before overwriting.
FileDialogRequest profileDialogRequest(const ProgramPaths& paths, FileDialogRequest::Mode mode) {
    FileDialogRequest request;
    request.mode = mode;
    // The folder of the user's own files: beside the program in the portable layout.
    request.initialFolder = paths.configFilePath.parent_path();
    request.filter = u"All Files(*.ini)|*.ini||";
    if (mode == FileDialogRequest::Mode::Save) {
        request.defaultExtension = u"ini";
        request.confirmOverwrite = true;
    }
    return request;
}

}  // namespace

void exportProfile(ProfileStore& profiles, const ProgramPaths& paths, FileDialog& dialog,
                   AppWindow& window) {
    const auto path = dialog.choose(profileDialogRequest(paths, FileDialogRequest::Mode::Save));
    if (!path) return;
    // The profile is written under kTransferProfile, so an import from the same file reads the
    // same section back.
    profiles.saveProfile(*path, kTransferProfile);
    window.requestRepaint();
}

void importProfile(ProfileStore& profiles, const ProgramPaths& paths, FileDialog& dialog,
                   AppWindow& window) {
    const auto path = dialog.choose(profileDialogRequest(paths, FileDialogRequest::Mode::Open));
    if (!path) return;
    profiles.loadProfile(*path, kTransferProfile, false);
    window.requestRepaint();
}

}  // namespace torvane
