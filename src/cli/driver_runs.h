#pragma once

#include <filesystem>

#include "app/virtual_mouse_commands.h"
#include "base/program_paths.h"
#include "platform/platform_ports.h"

namespace torvane {
class DriverRuntime;
class QuitSignals;
}  // namespace torvane

namespace torvane::cli {

// The files a driver run works on.
struct DriverFiles {
    ProgramPaths paths;            // the layout's files
    std::filesystem::path config;  // exists
    std::filesystem::path macros;
    bool macrosGiven = false;  // --macros: a missing file is reported by the macro loader
};

// Loads [Init] CurConfig's profile of files.config and the macros into the runtime's state.
// False (after one line on stderr) when a file is there but cannot be read.
bool loadDriverFiles(DriverRuntime& runtime, const DriverFiles& files);

// The driver against the real mouse with the injector `injector` asks for, until a quit signal or
// the mouse's removal. Exit code.
int runRealDriver(const DriverFiles& files, InjectorChoice injector, QuitSignals& quit);

// The driver against the virtual mouse on copies of the files, with commands from stdin, in
// virtual time (the workers run on the reading thread) or in real time (on their threads).
int runVirtualDriver(const DriverFiles& files, VirtualMouseCommands::Time time, QuitSignals& quit);

}  // namespace torvane::cli
