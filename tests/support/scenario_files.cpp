/*
 * Reads scenario files from the source tree and plays one through ScenarioRunner in virtual time,
 * collecting the lines it rejects into one string.
 */
#include "support/scenario_files.h"

#include <algorithm>

#include "app/manual_clock.h"
#include "support/fakes.h"

namespace torvane::test {

std::vector<ScenarioFile> loadScenarioFiles(const std::filesystem::path& folder) {
    std::vector<ScenarioFile> files;
    // The folder is resolved under the TORVANE_SOURCE_DIR macro, not the working directory; a
    // missing folder makes directory_iterator throw.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TORVANE_SOURCE_DIR) / folder)) {
        if (entry.path().extension() == ".scenario") {
            files.push_back({entry.path(), parseScenario(readFile(entry.path()))});
        }
    }
    // directory_iterator yields entries in no fixed order, so sorting by path keeps the test order
    // stable.
    std::sort(files.begin(), files.end(),
              [](const ScenarioFile& a, const ScenarioFile& b) { return a.path < b.path; });
    return files;
}

std::string playScenario(const Scenario& scenario, ScenarioTarget& target, ManualClock& clock) {
    std::string errors;
    ScenarioLines input(scenario.input);
    // Each rejected line is appended with its own newline, so an empty result means nothing was
    // rejected.
    ScenarioRunner(target, [&](const std::string& error) {
        errors += error + '\n';
    }).runVirtual(input, clock, ScenarioRunner::AtEnd::Settle);
    return errors;
}

}  // namespace torvane::test
