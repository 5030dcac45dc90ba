#pragma once

namespace torvane {

class AppWindow;
class FileDialog;
class ProfileStore;
struct ProgramPaths;

// The main page's export: asks for a file (starting in the program folder, "*.ini", asking
// before replacing one) and saves the current profile into its section Config7, keeping the
// file's other sections; then repaints. Cancelling does nothing.
void exportProfile(ProfileStore& profiles, const ProgramPaths& paths, FileDialog& dialog,
                   AppWindow& window);

// The main page's import: asks for a file and loads its Config7 as the current profile, which
// is neither sent nor saved; then repaints. Cancelling does nothing.
void importProfile(ProfileStore& profiles, const ProgramPaths& paths, FileDialog& dialog,
                   AppWindow& window);

}  // namespace torvane
