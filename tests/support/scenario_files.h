#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/scenario_runner.h"

namespace torvane {
class ManualClock;
}

namespace torvane::test {

struct ScenarioFile {
    std::filesystem::path path;
    Scenario scenario;
};

// The *.scenario files of `folder` (relative to the source tree), in the order of their names.
std::vector<ScenarioFile> loadScenarioFiles(const std::filesystem::path& folder);

// Plays the scenario's input on `target` in virtual time until everything has played out;
// returns the lines the runner rejected, one per line.
std::string playScenario(const Scenario& scenario, ScenarioTarget& target, ManualClock& clock);

}  // namespace torvane::test
