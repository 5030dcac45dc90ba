#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/manual_clock.h"
#include "app/scenario_runner.h"
#include "device/device_listener.h"
#include "device/input_report.h"
#include "device/virtual_mouse.h"
#include "engine/driver_engine.h"
#include "profile/button_function.h"
#include "profile/profile_store.h"
#include "support/engine_fakes.h"
#include "support/fakes.h"

namespace torvane::test {

// An engine on virtual time with logging ports, over a copy of the shipped config.ini (profile 1
// loaded), fed presses and releases through the listener's hand-over. As a scenario's target it
// takes "press H" (a press of hardware button H) and "release".
struct EngineRig : ScenarioTarget {
    TempDir dir;
    AppState state;
    ManualClock clock;
    EngineLog log{clock};
    LoggingInjector injector{log, &clock};
    LoggingEngineDevice device{log};
    LoggingShell shell{log};
    LoggingWindow window{log};
    ProfileStore store{state};
    DriverEngine engine{engineSharedOf(state), store, window, device, injector, shell, clock};

    EngineRig() {
        std::filesystem::copy_file(std::filesystem::path(TORVANE_SOURCE_DIR) / "data/config.ini",
                                   dir / "config.ini");
        setProgramDirectory(state, dir.path());
        state.currentConfigIndex = 1;
        store.loadProfile(state.configFilePath, 1, false);
        for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
            setButton(slot, state.config.buttonFunction[static_cast<std::size_t>(slot)]);
        }
    }

    // Gives slot 1..7 a function, with the DPI step an apply would derive from it.
    void setButton(int slot, std::int32_t code) {
        state.config.buttonFunction[static_cast<std::size_t>(slot)] = code;
        state.dpiButtonStep[static_cast<std::size_t>(slot)] = deviceCodeOf(code).dpiStep;
    }

    // Stores macro m (and counts it as in use).
    void setMacro(int m, const std::vector<MacroEvent>& events, std::uint8_t repeatEnabled = 0,
                  std::uint16_t repeatCount = 0) {
        state.macroTable.edit([&](MacroTable& table) {
            Macro& macro = table.macros[static_cast<std::size_t>(m)];
            macro.repeatEnabled = repeatEnabled;
            macro.repeatCount = repeatCount;
            macro.setEvents(events);
            table.count = std::max<std::int16_t>(table.count, static_cast<std::int16_t>(m + 1));
        });
    }

    // One button report of the mouse, handed over by the listener (no confirmation awaited).
    void report(std::uint8_t event) {
        const std::array<std::uint8_t, 2> bytes{VirtualMouse::kButtonReportId, event};
        handleDeviceEvent(state, state.config.macroRepeatWhileHeld != 0, bytes, window);
    }

    CommandResult perform(const std::string& verb, std::istringstream& arguments) override {
        const NumberArgument argument = readNumberArgument(arguments);
        if (verb == "press" && argument.number && !argument.extra) {
            report(pressEventOf(static_cast<std::uint8_t>(*argument.number)));
        } else if (verb == "release" && !argument.number && !argument.extra) {
            report(0);
        } else {
            return CommandResult::unknown();
        }
        return CommandResult::done();
    }
    std::string commandList() const override { return "press H, release"; }
    void settle(std::stop_token stop) override {
        while (engine.pass(stop)) {
        }
    }

    // Plays the input lines of a scenario ("press H", "release", "wait MS") through the
    // listener's rules and the engine loop, until everything has played out; returns the log.
    std::vector<std::string> play(const std::vector<std::string>& input) {
        ScenarioLines lines(input);
        ScenarioRunner(*this, [](const std::string& error) {
            ADD_FAILURE() << error;
        }).runVirtual(lines, clock, ScenarioRunner::AtEnd::Settle);
        return log.lines();
    }
    // The same for the input of a scenario's text; returns the log as text.
    std::string run(const std::string& input) {
        play(parseScenario(input).input);
        return log.text();
    }

    std::string profileValue(const std::string& key) {
        const std::string text = readFile(state.configFilePath);
        const auto section = text.find("[Config" + std::to_string(state.currentConfigIndex) + "]");
        const auto at = text.find("\n" + key + "=", section);
        if (section == std::string::npos || at == std::string::npos) return {};
        const auto start = at + key.size() + 2;
        return text.substr(start, text.find_first_of("\r\n", start) - start);
    }
};

}  // namespace torvane::test
