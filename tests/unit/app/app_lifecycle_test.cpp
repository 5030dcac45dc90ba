/*
 * Checks AppLifecycle's start-up, close, mouse removal and power handling against fakes that all
 * append to one CallLog, so each test compares the whole sequence of calls across steps, message
 * box, pointer speed, injector, tray and window. FakeSteps names each start-up step in the log and
 * can run a hook inside a step, which simulates a quit taken while that step waits. kCloseSequence
 * is the expected tail whenever the close sequence runs, and concat appends it to the start-up
 * steps. Each test gets a fresh temporary program folder, so config.ini and leftover files belong
 * to that test alone.
 */
#include "app/app_lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "app/single_instance.h"
#include "app/startup_steps.h"
#include "base/file_error_report.h"
#include "base/file_status.h"
#include "profile/profile_store.h"
#include "support/fakes.h"

namespace torvane {
namespace {

using test::CallLog;

// Every step except sendDriverOff goes through step(), so only those steps can trigger during;
// driver-off is only logged.
class FakeSteps : public StartupSteps {
  public:
    explicit FakeSteps(CallLog& log) : m_log(log) {}
    void startWorkers() override { step("workers"); }
    void extendSystemMenu() override { step("system-menu"); }
    void setIconAndTitle() override { step("title"); }
    // Logs the step before returning skinPresent, so a missing skin still shows "skin" in the log.
    bool loadSkin() override {
        step("skin");
        return skinPresent;
    }
    void finishSkinLayout() override { step("skin-layout"); }
    void buildWindowShape() override { step("shape"); }
    void loadMacros() override { step("macros"); }
    void loadMenus() override { step("menus"); }
    bool discoverMouse() override {
        step("discover");
        return mousePresent;
    }
    void applyConfiguration() override { step("apply"); }
    void sendDriverOff() override { m_log.push_back("driver-off"); }
    void sleepMs(int ms) override { step("sleep " + std::to_string(ms)); }

    bool skinPresent = true;
    bool mousePresent = true;
    // Runs inside a step, as what happens while a step's message box is up.
    std::function<void(const std::string& step)> during;

  private:
    // Logs before running during, so a close started by the hook appears after the step's name.
    void step(const std::string& name) {
        m_log.push_back(name);
        if (during) during(name);
    }

    CallLog& m_log;
};

class AppLifecycleTest : public testing::Test {
  protected:
    // Members are built first, in declaration order, so profiles and lifecycle are constructed
    // before the program directory is set here.
    AppLifecycleTest() { setProgramDirectory(state, dir.path()); }

    test::TempDir dir;
    CallLog log;
    AppState state;
    ProfileStore profiles{state};
    FakeSteps steps{log};
    test::FakeMessageBox messageBox{&log};
    test::FakePointerSpeed pointerSpeed{&log};
    test::FakeInjector injector{&log};
    test::FakeTrayIcon tray{&log};
    test::FakeWindow window{&log};
    // Takes references to the fakes declared above it, which exist by the time it is built because
    // it is declared last.
    AppLifecycle lifecycle{state,
                           {steps, profiles, messageBox, pointerSpeed, injector, tray, window}};
};

// Seven key-up events for virtual key 18 come first, then tray removal, driver off, a read of the
// pointer speed and a restore of the value read (10 is FakePointerSpeed's default), and the
// window's destruction last.
const CallLog kCloseSequence = {"key 18 up",
                                "key 18 up",
                                "key 18 up",
                                "key 18 up",
                                "key 18 up",
                                "key 18 up",
                                "key 18 up",
                                "tray:remove",
                                "driver-off",
                                "pointer-speed:get",
                                "pointer-speed:set 10",
                                "window:destroy"};

CallLog concat(CallLog a, const CallLog& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AppLifecycleTest, StartupRunsEveryStepInOrderAndApplies) {
    // Profile 2 is selected and gives K1=33, which the test expects in buttonFunction[1].
    test::writeFile(state.configFilePath, "[Init]\r\nCurConfig=2\r\n[Config2]\r\nK1=33\r\n");
    // Both flags are set beforehand so the test can see start-up clear them.
    state.buttonEventPending = 1;
    state.stopRequested = 1;
    EXPECT_TRUE(lifecycle.runStartup());
    EXPECT_EQ(log, (CallLog{"workers", "system-menu", "title", "skin", "skin-layout", "shape",
                            "macros", "menus", "discover", "sleep 5", "apply"}));
    EXPECT_EQ(state.buttonEventPending, 0);
    EXPECT_EQ(state.stopRequested, 0);
    EXPECT_EQ(state.currentConfigIndex, 2);
    EXPECT_EQ(state.config.buttonFunction[1], 33);
    EXPECT_TRUE(state.deviceLink.devicePresent);
}

class RecordingFileErrors : public FileErrorReport {
  public:
    void fileFailed(const FileStatus& status) override { told.push_back(status.message()); }
    std::vector<std::string> told;
};

// Runs the close sequence when a file error is told (as a quit taken during its notice).
class CloseOnFileError : public FileErrorReport {
  public:
    explicit CloseOnFileError(AppLifecycle& lifecycle) : m_lifecycle(lifecycle) {}
    void fileFailed(const FileStatus&) override { m_lifecycle.runCloseSequence(); }

  private:
    AppLifecycle& m_lifecycle;
};

// config.ini is there but cannot be read: the user hears it once, the window runs on with the
// profile it has, and the apply's saves write nothing over it.
TEST_F(AppLifecycleTest, UnreadableConfigIsToldOnceAndTheStartupGoesOn) {
    // A directory at the config path makes reading fail with "Is a directory", and that text is
    // what the report must carry.
    std::filesystem::create_directory(state.configFilePath);
    // A leftover temporary save file, whose removal during start-up the test checks.
    test::writeFile(dir / ".Macro.dat.tmp-AbC123", "half a save");
    RecordingFileErrors errors;
    profiles.setErrorReport(&errors);
    state.config.buttonFunction[1] = 1;
    EXPECT_TRUE(lifecycle.runStartup());
    // A save after start-up must not replace the directory, which the is_directory check below
    // confirms.
    profiles.saveProfile(state.configFilePath, 1);
    EXPECT_EQ(errors.told, std::vector<std::string>{"cannot read " + state.configFilePath.string() +
                                                    ": Is a directory"});
    EXPECT_EQ(state.config.buttonFunction[1], 1);
    EXPECT_TRUE(std::filesystem::is_directory(state.configFilePath));
    // What a killed save left is gone after the start.
    EXPECT_FALSE(std::filesystem::exists(dir / ".Macro.dat.tmp-AbC123"));
}

TEST_F(AppLifecycleTest, WithoutTheMouseItSaysSoAndClosesWithoutWriting) {
    steps.mousePresent = false;
    test::writeFile(state.configFilePath, "[Init]\r\nCurConfig=1\r\n");
    EXPECT_FALSE(lifecycle.runStartup());
    const CallLog start = {
        "workers", "system-menu", "title", "skin",     "skin-layout",
        "shape",   "macros",      "menus", "discover", "message:请插入【Torvane】USB鼠标"};
    EXPECT_EQ(log, concat(start, kCloseSequence));
    // The file is byte-for-byte unchanged, so closing without a mouse writes nothing.
    EXPECT_EQ(test::readFile(state.configFilePath), "[Init]\r\nCurConfig=1\r\n");
    EXPECT_FALSE(state.deviceLink.devicePresent);
    EXPECT_TRUE(lifecycle.closed());
}

// A quit request taken while a step waits for the user (a message box at start-up, also an
// unreadable config.ini's) runs the close sequence there; the start-up stops right after that
// step and sends or saves nothing more.
TEST_F(AppLifecycleTest, ACloseWhileAStepWaitsEndsTheStartupThere) {
    std::filesystem::create_directory(state.configFilePath);  // its notice is a wait too
    const CallLog order = {"workers", "system-menu", "title", "skin",    "skin-layout",
                           "shape",   "macros",      "menus", "discover"};
    // For each waiting point, a fresh AppLifecycle is built over the same fakes and the log is
    // cleared. "config" is not a FakeSteps step but the read of config.ini, whose failure notice
    // runs the close through CloseOnFileError.
    for (const std::string waits : {"skin", "config", "skin-layout", "macros", "discover"}) {
        SCOPED_TRACE(waits);
        log.clear();
        AppLifecycle closing{state,
                             {steps, profiles, messageBox, pointerSpeed, injector, tray, window}};
        CloseOnFileError closeOnNotice{closing};
        // Only the config case installs the closing report; the other cases pass nullptr.
        profiles.setErrorReport(waits == "config" ? &closeOnNotice : nullptr);
        steps.during = [&](const std::string& step) {
            if (step == waits) closing.runCloseSequence();
        };
        EXPECT_FALSE(closing.runStartup());
        // In the expected order the config read comes after the skin step, so a close during its
        // notice leaves "skin" as the last step logged.
        const std::string last = waits == "config" ? "skin" : waits;
        // For example, waits = "macros" expects workers through macros, followed by
        // kCloseSequence.
        const auto end = std::find(order.begin(), order.end(), last) + 1;
        EXPECT_EQ(log, concat(CallLog(order.begin(), end), kCloseSequence));
        EXPECT_TRUE(std::filesystem::is_directory(state.configFilePath));
    }
}

TEST_F(AppLifecycleTest, MissingSkinEndsTheStartupThroughTheCloseSequence) {
    steps.skinPresent = false;
    EXPECT_FALSE(lifecycle.runStartup());
    EXPECT_EQ(log, concat({"workers", "system-menu", "title", "skin"}, kCloseSequence));
}

TEST_F(AppLifecycleTest, CloseLeavesThePointerSpeedAloneWhenItCannotBeRead) {
    // A failed read must mean no set call at all, not a restore of some other value.
    pointerSpeed.speed = std::nullopt;
    lifecycle.runCloseSequence();
    EXPECT_TRUE(pointerSpeed.setValues.empty());
    EXPECT_TRUE(window.destroyed);
    // A second call adds nothing, so tray.removed stays 1.
    lifecycle.runCloseSequence();  // once only
    EXPECT_EQ(tray.removed, 1);
}

TEST_F(AppLifecycleTest, RemovalDestroysTheWindowWithoutTheCloseSequence) {
    state.deviceLink.devicePresent = true;
    lifecycle.onMouseRemoved();
    // Removal logs only these two calls: no key-ups, driver off or pointer-speed restore.
    EXPECT_EQ(log, (CallLog{"tray:remove", "window:destroy"}));
    EXPECT_FALSE(state.deviceLink.devicePresent);
}

TEST_F(AppLifecycleTest, PowerEventsReapply) {
    lifecycle.onPowerEvent();
    EXPECT_EQ(log, (CallLog{"apply"}));
}

TEST_F(AppLifecycleTest, ContextLineStartsAtTheLastStepOfTheCurrentMacro) {
    state.macroTable.edit([](MacroTable& table) {
        table.count = 2;
        table.macros[1].eventCount = 4;
    });
    state.currentMacroIndex = 1;
    lifecycle.runStartup();
    EXPECT_EQ(state.contextLine, 6);
}

class FakeInstance : public SingleInstance {
  public:
    // acquire reports whether the fake is free; activateExisting only counts.
    bool acquire() override { return free; }
    void activateExisting() override { ++activated; }
    bool free = true;
    int activated = 0;
};

TEST(SingleInstanceTest, ASecondInstanceBringsTheFirstUp) {
    FakeInstance instance;
    EXPECT_TRUE(AppLifecycle::claimSingleInstance(instance));
    EXPECT_EQ(instance.activated, 0);
    instance.free = false;
    // When acquire fails, claimSingleInstance returns false and activates the existing instance
    // exactly once.
    EXPECT_FALSE(AppLifecycle::claimSingleInstance(instance));
    EXPECT_EQ(instance.activated, 1);
}

}  // namespace
}  // namespace torvane
