#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "base/program_paths.h"

namespace torvane {

// Where the program keeps its files:
// - portable: everything beside the executable (config.ini, Macro.dat, skins/), as in the
//   build folder or a copy of the program on a stick;
// - per-user: an installed program, whose folder the user cannot write. The user's config.ini
//   and Macro.dat live in "<config home>/torvane-gmouse", made on the first start from the
//   shipped defaults; the skin and the factory defaults are read from the shipped data folder.
enum class FileLayout { Portable, PerUser };

// "portable" or "per-user".
std::string_view layoutName(FileLayout layout);

// Where an installation keeps its shipped data, as the build configured it.
struct InstalledData {
    std::filesystem::path directory;    // absolute: <prefix>/share/torvane-gmouse
    std::filesystem::path fromProgram;  // the same relative to the installed program's folder
};

// What the choice looks at. The shells gather it once at start-up (gatherLayoutFacts).
struct LayoutFacts {
    std::filesystem::path programDirectory;
    // The folder with the shipped config.ini and skins/ of the per-user layout.
    std::filesystem::path dataDirectory;
    // $XDG_CONFIG_HOME and $HOME (%APPDATA% on Windows as the config home); empty when unset.
    std::string configHome;
    std::string home;
    // programDirectory holds a config.ini that a save can replace.
    bool programConfigSavable = false;
};

struct LayoutChoice {
    FileLayout layout = FileLayout::Portable;
    ProgramPaths paths;
    // Set when the per-user layout has no folder for the user's files; the user file paths are
    // then empty.
    std::string error;
};

// Portable when the program's folder holds a config.ini that can be saved; otherwise per-user.
LayoutChoice chooseLayout(const LayoutFacts& facts);

// The user's configuration folder by the XDG base directory rules: $XDG_CONFIG_HOME when it is
// an absolute path (a relative one is ignored), else $HOME/.config; empty when neither serves.
std::filesystem::path userConfigHome(const std::string& configHome, const std::string& home);
// The same for this process's environment ($APPDATA on Windows).
std::filesystem::path userConfigHome();

// The facts of this process: its environment, and whether a save can replace the program
// folder's config.ini. The shipped data is looked for, in this order, in the program's folder
// itself (a read-only copy of the portable layout), relative to it as installed (so that an
// installed tree can be moved), and in installed.directory.
LayoutFacts gatherLayoutFacts(const std::filesystem::path& programDirectory,
                              const InstalledData& installed,
                              FileSystem& files = systemFileSystem());

// The per-user layout's first start: makes the user's folder and copies the shipped config.ini
// and skins/defMacro.dat to the user's config.ini and Macro.dat where those are missing. A file
// that exists (even a broken link) is never replaced; each copy is written atomically under the
// lock of its target, so two programs starting at once make it once. Nothing happens in the
// portable layout. Returns the first failure as one line of text, empty on success.
std::string prepareUserFiles(const LayoutChoice& choice, FileSystem& files = systemFileSystem());

}  // namespace torvane
