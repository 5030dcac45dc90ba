#include "app/scenario_runner.h"

#include <thread>

#include "app/manual_clock.h"

namespace torvane {

std::optional<std::string> ScenarioLines::nextLine() {
    if (m_next >= m_lines.size()) return std::nullopt;
    return m_lines[m_next++];
}

bool ScenarioLines::pause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
    return true;
}

NumberArgument readNumberArgument(std::istringstream& arguments) {
    NumberArgument result;
    long long number = 0;
    if (arguments >> number) result.number = number;
    // After a first word that is no number the stream has failed: nothing more is read.
    std::string rest;
    result.extra = static_cast<bool>(arguments >> rest);
    return result;
}

void ScenarioRunner::runVirtual(ScenarioInput& input, ManualClock& clock, AtEnd atEnd) {
    std::stop_source end;
    // Reads and performs the lines of the current moment, then comes back when the time has
    // reached the next wait's end. It may run inside a wait of the target (a press that comes
    // while a macro plays); the target settles only from the loop below.
    std::function<void()> readOn = [&] {
        const auto wait = performUntilWait(input);
        if (wait) {
            clock.after(*wait, readOn);
        } else if (atEnd == AtEnd::Stop || m_quit) {
            end.request_stop();
        }
    };
    readOn();
    for (;;) {
        m_target.settle(end.get_token());
        if (end.stop_requested() || !clock.runNext()) return;
    }
}

void ScenarioRunner::runRealTime(ScenarioInput& input) {
    while (const auto wait = performUntilWait(input)) {
        if (!input.pause(*wait)) return;
    }
}

std::optional<std::chrono::milliseconds> ScenarioRunner::performUntilWait(ScenarioInput& input) {
    while (const auto line = input.nextLine()) {
        ++m_lineNumber;
        std::istringstream words(*line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        if (verb == "wait") {
            const NumberArgument wait = readNumberArgument(words);
            if (!wait.number || wait.extra || *wait.number < 0 ||
                *wait.number > kLongestScenarioWaitMs) {
                reject("wait needs milliseconds 0.." + std::to_string(kLongestScenarioWaitMs));
                continue;
            }
            return std::chrono::milliseconds(*wait.number);
        }
        CommandResult result;
        if (verb == "quit") {
            const NumberArgument rest = readNumberArgument(words);
            if (!rest.number && !rest.extra) {
                m_quit = true;
                return std::nullopt;
            }
            result = CommandResult::unknown();
        } else {
            result = m_target.perform(verb, words);
        }
        if (result.status == CommandResult::Status::Unknown) {
            reject("unknown command '" + *line + "' (" + m_target.commandList() +
                   ", wait MS, quit)");
        } else if (result.status == CommandResult::Status::Invalid) {
            reject(result.problem);
        }
    }
    return std::nullopt;
}

void ScenarioRunner::reject(const std::string& problem) {
    if (m_onError) m_onError("input line " + std::to_string(m_lineNumber) + ": " + problem);
}

}  // namespace torvane
