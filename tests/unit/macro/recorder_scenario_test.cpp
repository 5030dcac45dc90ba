// Runs the recorder scenarios of tests/unit/macro/scenarios in virtual time.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "app/app_state.h"
#include "app/manual_clock.h"
#include "app/scenario_runner.h"
#include "base/text.h"
#include "macro/key_name.h"
#include "macro/macro_recorder.h"
#include "support/fakes.h"
#include "support/macro_fakes.h"
#include "support/scenario_files.h"

namespace torvane {
namespace {

// Milliseconds in a day, used to wrap the scenario clock at midnight.
constexpr std::int64_t kDayMs = 86'400'000;

// Resolves a key token. "#N" gives the decimal code N; otherwise the token is matched against the
// names of codes 1 to 255, and the first match wins. A lone "#" is looked up as a name.
std::optional<std::uint8_t> keyCode(const std::string& token) {
    if (token.size() > 1 && token[0] == '#')
        return static_cast<std::uint8_t>(std::stoi(token.substr(1)));
    const std::u16string name = utf16FromUtf8(token);
    for (int code = 1; code < 256; ++code) {
        if (keyName(static_cast<std::uint8_t>(code)) == name)
            return static_cast<std::uint8_t>(code);
    }
    return std::nullopt;
}

std::optional<std::int32_t> timeOfDay(const std::string& text) {
    int h = 0, m = 0, s = 0, ms = 0;
    // All four fields are required, so "10:00:00" without milliseconds is rejected. "10:00:00.500"
    // gives 36,000,500.
    if (std::sscanf(text.c_str(), "%d:%d:%d.%d", &h, &m, &s, &ms) != 4) return std::nullopt;
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

// The time of day on the scenario's clock: 10:00:00.000 at the start, until `at` sets it.
class ScenarioTimeOfDay : public TimeOfDayClock {
  public:
    explicit ScenarioTimeOfDay(ManualClock& clock) : m_clock(clock) {}
    std::int32_t millisecondOfDay() override {
        // The base plus the virtual time elapsed, wrapped so the reading rolls over at midnight.
        return static_cast<std::int32_t>((m_base + m_clock.elapsedMs()) % kDayMs);
    }
    void set(std::int32_t millisecond) {
        // Picks a base so that the reading equals millisecond right now. The outer modulo keeps it
        // non-negative. For example, with 5000 ms elapsed, setting 0 gives base kDayMs - 5000, and
        // the next reading is 0.
        m_base = ((millisecond - m_clock.elapsedMs()) % kDayMs + kDayMs) % kDayMs;
    }

  private:
    ManualClock& m_clock;
    // 36,000,000 ms, which is 10:00:00.000.
    std::int64_t m_base = 10 * 3600 * 1000;
};

// The recorder on the macro page, with macros "m0", "m1", "m2" and line 0 selected. Commands:
// record, down|up|sysdown|sysup K, at HH:MM:SS.mmm, select M, capture-fails.
class RecorderRig : public ScenarioTarget {
  public:
    RecorderRig() {
        names.lines = {u"m0", u"m1", u"m2"};
        names.selected = 0;
        state.macroNameList = &names;
        state.macroEventList = &events;
        state.repeatCountEdit = &repeat;
        // Gives the three rows matching records named m0, m1 and m2, so the recorder has a target
        // for each selection.
        state.macroTable.edit([](MacroTable& table) {
            table.count = 3;
            for (int m = 0; m < 3; ++m)
                table.macros[static_cast<std::size_t>(m)].setName(u"m" + decimal16(m));
        });
    }

    CommandResult perform(const std::string& verb, std::istringstream& arguments) override {
        std::string argument;
        // Every verb takes at most one argument. Verbs with none just leave the string empty.
        arguments >> argument;
        if (verb == "record") {
            recorder.toggleRecording();
        } else if (verb == "down" || verb == "up" || verb == "sysdown" || verb == "sysup") {
            const auto code = keyCode(argument);
            if (!code) return CommandResult::invalid("unknown key " + argument);
            const KeyMessageKind kind = verb == "down"      ? KeyMessageKind::KeyDown
                                        : verb == "up"      ? KeyMessageKind::KeyUp
                                        : verb == "sysdown" ? KeyMessageKind::SystemKeyDown
                                                            : KeyMessageKind::SystemKeyUp;
            // Keys reach the recorder only through the sink that capture installs. With no sink,
            // for example before recording starts, they are dropped.
            if (capture.sink != nullptr) capture.sink->keyEvent(kind, *code);
        } else if (verb == "at") {
            const auto at = timeOfDay(argument);
            if (!at) return CommandResult::invalid("bad time " + argument);
            time.set(*at);
        } else if (verb == "select") {
            names.select(std::stoi(argument));
        } else if (verb == "capture-fails") {
            // Makes the next attempt to start capture fail, so scenarios can cover a recording
            // that cannot begin.
            capture.canStart = false;
        } else {
            return CommandResult::unknown();
        }
        return CommandResult::done();
    }
    std::string commandList() const override {
        return "record, down K, up K, sysdown K, sysup K, at HH:MM:SS.mmm, select M, capture-fails";
    }

    // The steps of the macro the recorder recorded into: "down K WAIT", "up K WAIT".
    std::vector<std::string> recordedSteps() {
        const Macro macro = state.macroTable.snapshot()
                                .macros[static_cast<std::size_t>(recorder.recordingMacroIndex())];
        std::vector<std::string> steps;
        for (std::size_t k = 0; k < macro.eventCount; ++k) {
            // Any action other than press or release is listed as "pause".
            const char* action = macro.steps[k].action == kActionPress     ? "down"
                                 : macro.steps[k].action == kActionRelease ? "up"
                                                                           : "pause";
            steps.push_back(std::string(action) + " " +
                            utf8FromUtf16(keyName(macro.steps[k].code)) + " " +
                            std::to_string(macro.delays[k]));
        }
        return steps;
    }

    // Public so that the test can advance the same clock that the rig's time of day reads.
    ManualClock clock;

  private:
    AppState state;
    test::FakeWindow window;
    test::FakeListBox names;
    test::FakeListBox events;
    test::FakeEditBox repeat;
    test::FakeKeyboardCapture capture;
    ScenarioTimeOfDay time{clock};
    // Declared after the fakes and the time source it is given, so they exist before it.
    MacroRecorder recorder{state, window, capture, time};
};

TEST(RecorderScenarios, AllScenarioFilesPass) {
    const auto files = test::loadScenarioFiles("tests/unit/macro/scenarios");
    // Guards against the scenario folder being missing or only partly present.
    ASSERT_GE(files.size(), 6u);
    for (const test::ScenarioFile& file : files) {
        RecorderRig rig;
        // An empty result means every command in the scenario was understood and ran.
        EXPECT_EQ(test::playScenario(file.scenario, rig, rig.clock), "") << file.path.filename();
        const std::vector<std::string> actual = rig.recordedSteps();
        EXPECT_EQ(actual, file.scenario.expected) << file.path.filename() << ":\n"
                                                  << scenarioDiff(file.scenario.expected, actual);
    }
}

}  // namespace
}  // namespace torvane
