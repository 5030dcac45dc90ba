#include "app/scenario_runner.h"

#include <algorithm>
#include <thread>

#include "app/manual_clock.h"

namespace torvane {

Scenario parseScenario(std::string_view text) {
    Scenario scenario;
    bool inExpected = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty() && !inExpected) {
            inExpected = true;
            continue;
        }
        (inExpected ? scenario.expected : scenario.input).push_back(line);
    }
    // Blank lines at the end of the expected output are the file's, not the output's.
    while (!scenario.expected.empty() && scenario.expected.back().empty()) {
        scenario.expected.pop_back();
    }
    return scenario;
}

std::string scenarioDiff(const std::vector<std::string>& expected,
                         const std::vector<std::string>& actual) {
    std::string text;
    const std::size_t rows = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string e = i < expected.size() ? expected[i] : "";
        const std::string a = i < actual.size() ? actual[i] : "";
        text += (e == a ? "  " : "! ") + e + (e == a ? "" : "   <- got: " + a) + '\n';
    }
    return text;
}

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
