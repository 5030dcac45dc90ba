/*
 * Chooses and starts desktop programs for the engine's four requests and locks the session. Public
 * calls only queue a Request under m_mutex and wake the worker; the worker takes one request at a
 * time, reads the environment, picks a command for it and starts it with spawnDetached. Started
 * process ids go into m_children, which only the worker touches until the destructor has joined
 * it, and are reaped while the worker waits.
 */
#include "platform/linux/linux_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include "base/atomic_file.h"
#include "base/desktop_exec.h"

extern char** environ;

namespace torvane {

namespace {

// More requests than this, queued while the worker is busy, are dropped.
constexpr std::size_t kMaxQueuedRequests = 8;
// Desktop entries are small; a larger file in an applications folder is not one.
constexpr std::size_t kMaxDesktopEntryBytes = 1024 * 1024;
// How often the worker collects the exit status of programs it started, while any runs.
constexpr auto kReapInterval = std::chrono::seconds(2);
// How long one way of locking the session may take before the next is not tried.
constexpr auto kLockStepWait = std::chrono::seconds(5);
// How often a lock command is checked for having ended.
constexpr auto kLockStepPoll = std::chrono::milliseconds(20);

std::string env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give an empty string.
    return value != nullptr ? value : "";
}

std::vector<std::string> splitList(const std::string& list, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, separator)) {
        // Empty parts are dropped: "a::b" gives a and b, so an empty PATH entry never stands for
        // the current folder.
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// The first of `programs` found on PATH, with `arguments`.
LinuxShell::Command firstFound(const LinuxShell::Environment& environment,
                               const std::vector<std::string>& programs,
                               const std::vector<std::string>& arguments = {}) {
    for (const std::string& program : programs) {
        // Programs are tried in list order; the first found wins, and none found gives an empty
        // command.
        if (const auto found = environment.find(program)) {
            LinuxShell::Command command{*found};
            command.insert(command.end(), arguments.begin(), arguments.end());
            return command;
        }
    }
    return {};
}

struct DesktopEntry {
    std::string exec;
    std::string categories;
    std::string name;
    std::string icon;
    bool hidden = false;
    bool application = false;
    bool terminal = false;
};

std::optional<DesktopEntry> readDesktopEntry(const std::filesystem::path& file) {
    const FileContent content = readWholeFile(file, systemFileSystem(), kMaxDesktopEntryBytes);
    // A read that fails or finds no file gives nullopt.
    if (!content.status || !content.exists) return std::nullopt;
    DesktopEntry entry;
    bool inMainGroup = false;
    std::stringstream in(content.bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Only keys in the [Desktop Entry] group count; a later group header switches reading
            // off again.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        // Keys are compared whole, so localized ones such as Name[fr] are not taken; a key that
        // repeats keeps its last value.
        std::string key = line.substr(0, equals);
        // Trailing blanks of the key and leading blanks of the value go: "Exec = calc" gives key
        // Exec and value calc.
        key.erase(key.find_last_not_of(" \t") + 1);
        std::string value = line.substr(equals + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        if (key == "Exec") entry.exec = value;
        if (key == "Categories") entry.categories = value;
        if (key == "Name") entry.name = value;
        if (key == "Icon") entry.icon = value;
        if (key == "Type") entry.application = value == "Application";
        if (key == "Terminal") entry.terminal = value == "true";
        // Either key set to true hides the entry, and no later line clears it.
        if ((key == "NoDisplay" || key == "Hidden") && value == "true") entry.hidden = true;
    }
    return entry;
}

bool hasCategory(const std::string& categories, const std::string& category) {
    // Categories are separated by semicolons: "Utility;Calculator;" contains Calculator.
    const auto parts = splitList(categories, ';');
    return std::find(parts.begin(), parts.end(), category) != parts.end();
}

// The exit status of `child` once it has ended: nullopt while it runs.
std::optional<int> exitStatusIfEnded(pid_t child) {
    int status = 0;
    const pid_t result = ::waitpid(child, &status, WNOHANG);
    // 0 means the child still runs; an ended child is collected by this call.
    if (result == 0) return std::nullopt;
    // A waitpid failure counts as ended, so the pid is dropped from m_children instead of being
    // polled forever.
    if (result < 0) return -1;  // not ours any more
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

LinuxShell::Environment LinuxShell::Environment::current() {
    return {env("PATH"), env("HOME"), env("TERMINAL"), env("XDG_DATA_HOME"), env("XDG_DATA_DIRS")};
}

std::optional<std::string> LinuxShell::Environment::find(const std::string& program) const {
    if (program.empty()) return std::nullopt;
    // A name with a slash is checked as given, not looked up on PATH.
    if (program.find('/') != std::string::npos) {
        if (access(program.c_str(), X_OK) == 0) return program;
        return std::nullopt;
    }
    for (const std::string& folder : splitList(path, ':')) {
        const std::string candidate = folder + '/' + program;
        std::error_code error;
        if (access(candidate.c_str(), X_OK) == 0 &&
            !std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<LinuxShell::Command> LinuxShell::desktopEntryCommand(const Environment& environment,
                                                                   const std::string& category) {
    std::vector<std::filesystem::path> folders;
    // $XDG_DATA_HOME is searched first, or ~/.local/share without it; then $XDG_DATA_DIRS or its
    // default pair.
    if (!environment.dataHome.empty()) {
        folders.emplace_back(environment.dataHome);
    } else if (!environment.home.empty()) {
        folders.emplace_back(std::filesystem::path(environment.home) / ".local/share");
    }
    const auto dataDirs = splitList(
        environment.dataDirs.empty() ? "/usr/local/share:/usr/share" : environment.dataDirs, ':');
    folders.insert(folders.end(), dataDirs.begin(), dataDirs.end());
    for (const auto& folder : folders) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        std::filesystem::directory_iterator items(folder / "applications", error);
        // A folder that cannot be listed gives no files; one failing midway keeps what was read so
        // far.
        for (; !error && items != std::filesystem::directory_iterator(); items.increment(error)) {
            if (items->path().extension() == ".desktop") files.push_back(items->path());
        }
        // Sorting fixes the choice among several matching entries in one folder, by file name.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const auto entry = readDesktopEntry(file);
            if (!entry || !entry->application || entry->hidden || entry->terminal) continue;
            if (!hasCategory(entry->categories, category)) continue;
            const DesktopEntryFields fields{entry->name, entry->icon, file.string()};
            // An entry whose Exec cannot be parsed is passed over for the next one.
            if (auto command = parseDesktopExec(entry->exec, fields)) return command;
        }
    }
    return std::nullopt;
}

LinuxShell::Command LinuxShell::calculatorCommand(const Environment& environment) {
    if (auto command = desktopEntryCommand(environment, "Calculator")) return *command;
    return firstFound(environment, {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk",
                                    "mate-calc", "xcalc"});
}

LinuxShell::Command LinuxShell::terminalCommand(const Environment& environment) {
    if (!environment.terminal.empty()) {
        // A $TERMINAL that cannot be split gives an empty command, without falling back to the
        // known names.
        return splitCommandLine(environment.terminal).value_or(Command{});
    }
    return firstFound(environment, {"x-terminal-emulator", "gnome-terminal", "konsole",
                                    "xfce4-terminal", "xterm"});
}

LinuxShell::Command LinuxShell::computerCommand(const Environment& environment) {
    struct Viewer {
        const char* program;
        const char* computerView;
    };
    const Viewer viewers[] = {{"nautilus", "other-locations:///"},
                              {"nemo", "computer:///"},
                              {"caja", "computer:///"},
                              {"dolphin", "solid:/"}};
    for (const Viewer& viewer : viewers) {
        if (const auto found = environment.find(viewer.program)) {
            // Each known file manager opens with its own address for that view; the first one
            // found wins.
            return {*found, viewer.computerView};
        }
    }
    // Without $HOME there is no folder to open as a last resort.
    if (environment.home.empty()) return {};
    return firstFound(environment, {"xdg-open", "thunar", "pcmanfm"}, {environment.home});
}

std::vector<LinuxShell::Command> LinuxShell::lockCommands(const Environment& environment) {
    std::vector<Command> ways;
    const auto dbusSend = environment.find("dbus-send");
    const auto gdbus = environment.find("gdbus");
    for (const std::string service : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"}) {
        std::string object = "/" + service;
        // The object path follows the service name: org.gnome.ScreenSaver gives
        // /org/gnome/ScreenSaver.
        std::replace(object.begin(), object.end(), '.', '/');
        const std::string method = service + ".Lock";
        // dbus-send is preferred when both exist; with neither, no D-Bus way is added for this
        // service.
        if (dbusSend) {
            ways.push_back(
                {*dbusSend, "--session", "--print-reply", "--dest=" + service, object, method});
        } else if (gdbus) {
            ways.push_back({*gdbus, "call", "--session", "--dest", service, "--object-path", object,
                            "--method", method});
        }
    }
    if (const auto loginctl = environment.find("loginctl")) {
        ways.push_back({*loginctl, "lock-session"});
    }
    if (const auto screensaver = environment.find("xdg-screensaver")) {
        ways.push_back({*screensaver, "lock"});
    }
    // Order of trying: the two screen saver services, then loginctl, then xdg-screensaver; an
    // empty list when none is found.
    return ways;
}

std::optional<int> LinuxShell::spawnDetached(const Environment& environment,
                                             const Command& command) {
    if (command.empty()) return std::nullopt;
    const auto program = environment.find(command.front());
    if (!program) return std::nullopt;
    std::vector<char*> argv;
    // posix_spawn takes char* arguments; the strings in `command` outlive the call, so their c_str
    // pointers stay valid.
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return std::nullopt;
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // stderr is made a copy of the /dev/null opened as stdout.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // A session of its own: a Ctrl+C in the driver's terminal does not reach the program. No
    // signal blocked or ignored here is passed on to it.
    sigset_t none;
    sigemptyset(&none);
    sigset_t reset;
    sigemptyset(&reset);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGCHLD}) {
        sigaddset(&reset, signal);
    }
    // The child starts with nothing blocked and these six signals back at their default action,
    // whatever the driver set.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int result =
        posix_spawn(&child, program->c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return std::nullopt;
    return static_cast<int>(child);
}

// The worker starts in the initializer list; as the last member it sees all other members already
// built.
LinuxShell::LinuxShell() : m_worker([this](std::stop_token stop) { work(stop); }) {}

LinuxShell::~LinuxShell() {
    m_worker.request_stop();
    // Joined before reaping, so the worker no longer touches m_children; programs still running
    // then are left to run on.
    m_worker.join();
    reapChildren();
}

void LinuxShell::openCalculator() {
    post(Request::Calculator);
}
void LinuxShell::openCommandPrompt() {
    post(Request::Terminal);
}
void LinuxShell::openComputer() {
    post(Request::Computer);
}
void LinuxShell::lockSession() {
    post(Request::Lock);
}

void LinuxShell::post(Request request) {
    {
        std::lock_guard lock(m_mutex);
        // Full at 8 requests: the newest is dropped and the queued ones stay.
        if (m_queue.size() >= kMaxQueuedRequests) return;  // a burst of presses: drop the rest
        m_queue.push_back(request);
    }
    m_wake.notify_one();
}

void LinuxShell::reapChildren() {
    // Ended children are removed; running ones stay for the next pass.
    std::erase_if(m_children, [](int child) { return exitStatusIfEnded(child).has_value(); });
}

void LinuxShell::work(std::stop_token stop) {
    for (;;) {
        std::optional<Request> request;
        {
            std::unique_lock lock(m_mutex);
            const auto ready = [this] { return !m_queue.empty(); };
            // Idle without started programs: no wake-ups at all.
            if (m_children.empty()) {
                // With no children there is nothing to reap, so the worker sleeps until a request
                // or a stop.
                m_wake.wait(lock, stop, ready);
            } else {
                // With children, it wakes at least every 2 seconds to reap them even when no
                // request comes.
                m_wake.wait_for(lock, stop, kReapInterval, ready);
            }
            // A stop wins over queued requests: they are dropped.
            if (stop.stop_requested()) return;
            if (!m_queue.empty()) {
                request = m_queue.front();
                m_queue.pop_front();
            }
        }
        // Reaping runs outside the mutex, so post() is never held up by waitpid.
        reapChildren();
        if (request) perform(*request, stop);
    }
}

void LinuxShell::perform(Request request, std::stop_token stop) {
    // The environment is read for each request, not once at start.
    const Environment environment = Environment::current();
    Command command;
    switch (request) {
        case Request::Calculator:
            command = calculatorCommand(environment);
            break;
        case Request::Terminal:
            command = terminalCommand(environment);
            break;
        case Request::Computer:
            command = computerCommand(environment);
            break;
        case Request::Lock:
            for (const Command& way : lockCommands(environment)) {
                const auto child = spawnDetached(environment, way);
                if (!child) continue;
                const auto deadline = std::chrono::steady_clock::now() + kLockStepWait;
                std::optional<int> status;
                // Each way gets up to 5 seconds, checked every 20 ms, or less when a stop is
                // requested.
                while (!(status = exitStatusIfEnded(*child)) && !stop.stop_requested() &&
                       std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::sleep_for(kLockStepPoll);
                }
                if (!status) {
                    // A way still running after its wait, or when a stop came, ends the trying and
                    // is reaped later.
                    m_children.push_back(*child);  // still at it: let it finish on its own
                    return;
                }
                // Exit status 0 means locked; any other status, or a failed start, moves on to the
                // next way.
                if (*status == 0) return;
            }
            return;
    }
    // An empty command or a program not on PATH starts nothing, and nothing is reported.
    if (const auto child = spawnDetached(environment, command)) m_children.push_back(*child);
}

}  // namespace torvane
