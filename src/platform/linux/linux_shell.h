#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/shell.h"

namespace torvane {

// Launches the desktop's calculator, terminal and file manager and locks the session, on Linux.
//
// The engine's calls only queue the request: a worker thread owned by the shell looks for the
// program and starts it detached (its own session, input and output on /dev/null), so neither a
// slow file system nor a slow program holds up the engine, and the program outlives the driver.
// Programs are started from their argument vector with posix_spawn, never through a shell: a
// desktop entry's Exec value is parsed by the desktop entry rules (parseDesktopExec) and
// $TERMINAL is split into words (splitCommandLine), so no character in them is ever run as shell
// code. The worker collects the exit status of what it started. Nothing is reported when no
// program is found or it fails.
class LinuxShell final : public Shell {
  public:
    // What the commands are chosen from: the environment and a test for a program on PATH.
    struct Environment {
        std::string path;      // $PATH
        std::string home;      // $HOME
        std::string terminal;  // $TERMINAL
        std::string dataHome;  // $XDG_DATA_HOME
        std::string dataDirs;  // $XDG_DATA_DIRS
        static Environment current();
        // The full path of `program` in one of the folders of `path`, if it is executable there.
        std::optional<std::string> find(const std::string& program) const;
    };

    LinuxShell();
    ~LinuxShell() override;
    LinuxShell(const LinuxShell&) = delete;
    LinuxShell& operator=(const LinuxShell&) = delete;

    void openCalculator() override;
    void openCommandPrompt() override;
    void openComputer() override;
    void lockSession() override;

    // An argument vector: the program (a name looked up on PATH, or a path) and its arguments.
    using Command = std::vector<std::string>;

    // The command each request runs; empty when there is nothing to run.
    static Command calculatorCommand(const Environment& environment);
    static Command terminalCommand(const Environment& environment);
    static Command computerCommand(const Environment& environment);
    // The ways to lock the session, tried in order until one succeeds.
    static std::vector<Command> lockCommands(const Environment& environment);

    // The Exec value of the first desktop entry (in the XDG data folders, in their order) of
    // type Application whose categories include `category`, that is meant to be shown and needs
    // no terminal, as its argument vector.
    static std::optional<Command> desktopEntryCommand(const Environment& environment,
                                                      const std::string& category);

    // Starts `command` detached; the child's process id, or nullopt when nothing was started.
    static std::optional<int> spawnDetached(const Environment& environment, const Command& command);

  private:
    enum class Request { Calculator, Terminal, Computer, Lock };
    void post(Request request);
    void work(std::stop_token stop);
    void perform(Request request, std::stop_token stop);
    // Collects the exit status of the started programs that have ended.
    void reapChildren();

    std::mutex m_mutex;  // guards m_queue
    std::condition_variable_any m_wake;
    std::deque<Request> m_queue;
    std::vector<int> m_children;  // started programs still running; the worker's own
    std::jthread m_worker;        // last member: it stops before the queue goes
};

}  // namespace torvane
