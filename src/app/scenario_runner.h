#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <stop_token>
#include <string>
#include <vector>

#include "app/scenario.h"

namespace torvane {

class ManualClock;

// Where the command lines of a scenario come from: a file, a test's text, the standard input.
class ScenarioInput {
  public:
    virtual ~ScenarioInput() = default;
    // The next line, or nullopt at the end of the input (or once the program is asked to quit).
    virtual std::optional<std::string> nextLine() = 0;
    // Real time only: waits `duration`; false when a request to quit cut the wait short.
    virtual bool pause(std::chrono::milliseconds duration) = 0;
};

// What became of one command.
struct CommandResult {
    enum class Status { Done, Unknown, Invalid };
    Status status = Status::Done;
    std::string problem;  // for Invalid: what is wrong with its arguments

    static CommandResult done() { return {}; }
    static CommandResult unknown() { return {Status::Unknown, {}}; }
    static CommandResult invalid(std::string problem) {
        return {Status::Invalid, std::move(problem)};
    }
};

// What a scenario drives: the virtual mouse under a driver, the engine with logging ports, the
// recorder. The runner handles `wait MS`, `quit` and comments; every other command comes here.
class ScenarioTarget {
  public:
    virtual ~ScenarioTarget() = default;
    // Performs the command `verb` at the current moment; `arguments` holds the rest of its line.
    virtual CommandResult perform(const std::string& verb, std::istringstream& arguments) = 0;
    // The commands it takes, for the message about an unknown one: "press H, release".
    virtual std::string commandList() const = 0;
    // Virtual time: lets the target's workers act on what has happened (the engine takes the
    // press the listener handed over) until they wait for something new, on the driving
    // thread. Their own waits drive the clock; a stop request through `stop` ends them.
    virtual void settle(std::stop_token stop) { (void)stop; }
};

// The lines of a text or a list as a scenario's input; a pause sleeps for real.
class ScenarioLines final : public ScenarioInput {
  public:
    explicit ScenarioLines(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    std::optional<std::string> nextLine() override;
    bool pause(std::chrono::milliseconds duration) override;

  private:
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};

// The words after a verb read as one number, as the commands with a number take them.
struct NumberArgument {
    std::optional<long long> number;  // the first word, when it reads as a number
    bool extra = false;               // something follows the number
};
NumberArgument readNumberArgument(std::istringstream& arguments);

// The longest `wait`: a day.
inline constexpr long long kLongestScenarioWaitMs = 24LL * 60 * 60 * 1000;

// Plays command lines into a target. A line holds one command; blank lines and lines whose
// first word starts with '#' are skipped. The runner's own commands:
//   wait MS   lets MS milliseconds (0..86400000) pass;
//   quit      ends the run, as the end of the input does.
// A line that cannot be taken is reported through `onError` as "input line N: what is wrong"
// (N counts every line read) and skipped.
class ScenarioRunner {
  public:
    ScenarioRunner(ScenarioTarget& target, std::function<void(const std::string&)> onError)
        : m_target(target), m_onError(std::move(onError)) {}

    // What the end of the input means in virtual time.
    enum class AtEnd {
        Stop,    // the run ends there, as `quit` ends it (a playing macro stops at once)
        Settle,  // the run goes on while anything is scheduled (macros play to their end)
    };

    // Virtual time on `clock`: the lines are read as the time reaches them, each command is
    // performed at its moment and the target settles after it; the target's waits (the
    // engine's macro steps) move the time, and input that falls within them is read and
    // performed on the way. The input is read no further than the time has come, so a command
    // source that blocks (standard input) still sees each effect as soon as it happens.
    // Deterministic: everything runs on the calling thread.
    void runVirtual(ScenarioInput& input, ManualClock& clock, AtEnd atEnd);

    // Real time: each command is performed as soon as it is read, `wait` pauses the reading
    // (ScenarioInput::pause). Returns at the end of the input, at `quit` or when a pause was
    // cut short.
    void runRealTime(ScenarioInput& input);

  private:
    // Reads and performs lines up to the next wait (returned), or to the end or a quit (nullopt).
    std::optional<std::chrono::milliseconds> performUntilWait(ScenarioInput& input);
    void reject(const std::string& problem);

    ScenarioTarget& m_target;
    std::function<void(const std::string&)> m_onError;
    int m_lineNumber = 0;
    bool m_quit = false;  // a `quit` line was read
};

}  // namespace torvane
