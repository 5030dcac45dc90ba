/*
 * Tests ProfileStore, which keeps MouseConfig profiles as [ConfigN] sections of an INI file. It
 * loads and saves whole profiles, writes single keys, records the current profile under [Init] and
 * rebuilds profiles from [CfgResetN] factory sections. Loading parses each value by fixed rules
 * and fills the derived applied and element state in AppState. Saves keep foreign keys and other
 * sections. A file that exists but cannot be read is never written over, and its failure is
 * reported once until the file works again. The last tests check that two processes or two threads
 * saving together lose no update.
 */
#include "profile/profile_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "app/app_state.h"
#include "base/file_error_report.h"
#include "base/ini_file.h"
#include "profile/profile_keys.h"
#include "support/fakes.h"
#include "support/faulty_file_system.h"

#if defined(__unix__)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace torvane {
namespace {

using test::TempDir;

class ProfileStoreTest : public testing::Test {
  protected:
    // Points the state's file paths into the temporary directory, so each test has its own config
    // file.
    ProfileStoreTest() { setProgramDirectory(state, dir.path()); }

    std::string file() const { return test::readFile(state.configFilePath); }
    void writeConfig(const std::string& text) { test::writeFile(state.configFilePath, text); }

    TempDir dir;
    AppState state;
    // Declared after state, which it refers to, so state is built first.
    ProfileStore store{state};
};

TEST_F(ProfileStoreTest, SavingIntoAnEmptyFileListsTheKeysInOrder) {
    resetToFactory(state.config);
    state.config.pointerSpeed = 10;
    store.saveProfile(state.configFilePath, 3);
    // Keys come in a fixed order with CRLF line ends. The factory buttons swap K4 and K5.
    EXPECT_EQ(file(),
              "[Config3]\r\nK1=1\r\nK2=2\r\nK3=3\r\nK4=5\r\nK5=4\r\nK6=6\r\nK7=13\r\n"
              "DPI_LEVEL=0\r\nWHEEL_STATUS=0\r\nMACRO_MODE2=0\r\n"
              "DPI_SET1=1\r\nDPI_SET_EN1=1\r\nDPI_SET2=2\r\nDPI_SET_EN2=1\r\n"
              "DPI_SET3=4\r\nDPI_SET_EN3=1\r\nDPI_SET4=0\r\nDPI_SET_EN4=1\r\n"
              "LED_STATUS=0\r\nDPI_SPEED=10\r\n");
}

TEST_F(ProfileStoreTest, LoadingAppliesTheValueRules) {
    writeConfig(
        "[Config2]\nK1=12345\nK2=-7\nK3= 42abc\nK4=x\nDPI_LEVEL=2\nWHEEL_STATUS=1\n"
        "MACRO_MODE2=1\nDPI_SET1=300\nDPI_SET_EN1=7\nDPI_SET2=1234567890\nDPI_SET_EN2=0\n"
        "DPI_SET3=-1\nDPI_SET_EN3=-3\nLED_STATUS=259\nDPI_SPEED=8\n");
    store.loadProfile(state.configFilePath, 2, false);
    const MouseConfig& c = state.config;
    EXPECT_EQ(c.buttonFunction[1], 1234);  // cut to four characters
    EXPECT_EQ(c.buttonFunction[2], -7);
    // A leading space is allowed and digits are read up to the first letter.
    EXPECT_EQ(c.buttonFunction[3], 42);
    // A value with no digits reads as 0.
    EXPECT_EQ(c.buttonFunction[4], 0);
    EXPECT_EQ(c.buttonFunction[5], 0);  // missing key
    EXPECT_EQ(c.currentDpiLevel, 2);
    EXPECT_EQ(c.wheelMode, 1);
    EXPECT_EQ(c.macroRepeatWhileHeld, 1);
    EXPECT_EQ(c.dpiSetting[0], 44);  // low 8 bits of 300
    // Any nonzero enable flag counts as enabled: 7 and -3 both become 1.
    EXPECT_EQ(c.dpiLevelEnabled[0], 1);
    EXPECT_EQ(c.dpiSetting[1], static_cast<std::uint8_t>(123456789 & 0xFF));  // nine characters
    EXPECT_EQ(c.dpiLevelEnabled[1], 0);
    // -1 keeps its low 8 bits, 255.
    EXPECT_EQ(c.dpiSetting[2], 255);
    EXPECT_EQ(c.dpiLevelEnabled[2], 1);
    EXPECT_EQ(c.dpiLevelEnabled[3], 0);
    // 259 & 0xFF = 3.
    EXPECT_EQ(c.ledMode, 3);
    EXPECT_EQ(c.pointerSpeed, 8);
    EXPECT_EQ(state.appliedDpiSetting[0], 44);
    // An element number is a per-stage base plus the setting. The bases are 45 for stage 0, 55 for
    // stage 2 and 60 for stage 3.
    EXPECT_EQ(state.dpiSettingElement[0], 45 + 44);
    EXPECT_EQ(state.dpiSettingElement[2], 45 + 10 + 255);

    // Written back: the enable flag as 1, codes as loaded.
    store.saveProfile(state.configFilePath, 2);
    const IniFile saved = IniFile::load(state.configFilePath);
    EXPECT_EQ(saved.value("Config2", "DPI_SET_EN1", 9), u"1");
    EXPECT_EQ(saved.value("Config2", "DPI_SET1", 9), u"44");
    EXPECT_EQ(saved.value("Config2", "K1", 9), u"1234");
}

TEST_F(ProfileStoreTest, MissingFileOrSectionLoadsAllZero) {
    state.config.buttonFunction[1] = 5;
    state.config.pointerSpeed = 9;
    // A missing file zeros the whole config, and the load only reads, so no file is created.
    store.loadProfile(state.configFilePath, 0, false);
    EXPECT_EQ(state.config.buttonFunction[1], 0);
    EXPECT_EQ(state.config.pointerSpeed, 0);
    // With setting 0, stage 3's element is its base, 60.
    EXPECT_EQ(state.dpiSettingElement[3], 60);
    EXPECT_EQ(store.readCurrentConfigIndex(state.configFilePath), 0);
    EXPECT_FALSE(std::filesystem::exists(state.configFilePath));
}

TEST_F(ProfileStoreTest, CodesAboveTheCatalogueSurviveARoundTrip) {
    // 999 lies beyond the catalogue but is kept as it is.
    writeConfig("[Config1]\nK7=999\n");
    store.loadProfile(state.configFilePath, 1, false);
    store.saveProfile(state.configFilePath, 1);
    EXPECT_EQ(IniFile::load(state.configFilePath).value("Config1", "K7", 4), u"999");
}

TEST_F(ProfileStoreTest, SingleKeyWritesTouchOnlyTheirKey) {
    // The leading comment and the unknown key must survive single-key writes.
    writeConfig("; mine\r\n[Config4]\r\nK1=1\r\nDPI_LEVEL=0\r\nLED_STATUS=0\r\nextra=keep\r\n");
    state.config.currentDpiLevel = 3;
    state.appliedLedMode = 2;
    state.config.ledMode = 1;  // the applied mode is the one written
    store.writeDpiLevel(state.configFilePath, 4);
    store.writeLedStatus(state.configFilePath, 4);
    // [Init] is appended because the file has none yet.
    store.writeCurrentConfigIndex(state.configFilePath, 4);
    EXPECT_EQ(file(),
              "; mine\r\n[Config4]\r\nK1=1\r\nDPI_LEVEL=3\r\nLED_STATUS=2\r\nextra=keep\r\n"
              "[Init]\r\nCurConfig=4\r\n");
}

TEST_F(ProfileStoreTest, AppliedProfileRecordsCurConfigAndTheCopyTogether) {
    writeConfig("[Config6]\r\nK1=9\r\n");
    resetToFactory(state.config);
    // Writes the config in use into section 6 and sets CurConfig to 3.
    store.saveAppliedProfile(state.configFilePath, 3, 6);
    const IniFile saved = IniFile::load(state.configFilePath);
    EXPECT_EQ(saved.value("Init", "CurConfig", 4), u"3");
    EXPECT_EQ(saved.value("Config6", "K1", 4), u"1");
    // The old K1 is replaced, and the section holds the 20 standard keys.
    EXPECT_EQ(saved.entries(u"Config6").size(), 20u);
    EXPECT_EQ(file().rfind("[Init]", 0), std::string::npos);  // appended after Config6
}

// Records the order of the two callbacks resetAllProfiles makes after rewriting the file.
class RecordingResetSteps : public FactoryResetSteps {
  public:
    void restoreDefaultMacros() override { calls.push_back("macros"); }
    void applyConfiguration() override { calls.push_back("apply"); }
    std::vector<std::string> calls;
};

TEST_F(ProfileStoreTest, ResetAllProfilesRestoresFactoryContents) {
    const std::string factory =
        "[CfgReset2]\r\nK1=1\r\nK2=2\r\nK3=31\r\nDPI_SET1=3\r\nDPI_SET_EN1=1\r\nLED_STATUS=2\r\n"
        "[CfgReset3]\r\nK1=1\r\nK4=40\r\nDPI_SPEED=9\r\n"
        "[CfgReset4]\r\nK1=1\r\nWHEEL_STATUS=1\r\n";  // no CfgReset5
    // Config5 holds user changes that the reset must clear, and it has no factory section.
    writeConfig("[Config5]\r\nK1=2\r\nK2=33\r\n" + factory);
    state.currentConfigIndex = 3;
    state.config.macroRepeatWhileHeld = 1;
    state.config.pointerSpeed = 8;

    RecordingResetSteps steps;
    store.resetAllProfiles(state.configFilePath, state.factoryConfigFilePath, steps);
    // Macros are restored before the configuration is applied.
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"macros", "apply"}));

    const IniFile saved = IniFile::load(state.configFilePath);
    // Profile 1 has no CfgReset section. It gets the factory defaults but keeps macro mode and
    // pointer speed from the profile in use.
    const MouseConfig one = readProfile(saved, "Config1");
    EXPECT_EQ(one.buttonFunction[7], 13);
    EXPECT_EQ(one.dpiSetting[2], 4);
    EXPECT_EQ(one.macroRepeatWhileHeld, 1);  // kept from the profile in use
    EXPECT_EQ(one.pointerSpeed, 8);
    // Both sections are normalised through readProfile and writeProfile, so only parsed values are
    // compared, not key order or spelling.
    for (int n = 2; n <= 4; ++n) {
        IniFile a, b;
        writeProfile(a, "P", readProfile(saved, "Config" + std::to_string(n)));
        writeProfile(b, "P", readProfile(saved, "CfgReset" + std::to_string(n)));
        EXPECT_EQ(a.serialize(), b.serialize()) << n;
    }
    EXPECT_EQ(readProfile(saved, "Config5").buttonFunction[2], 0);  // missing factory: zeros
    // The factory sections themselves are left in the file, byte for byte.
    EXPECT_NE(test::readFile(state.configFilePath).find(factory), std::string::npos);
    // Current profile 3 is reloaded, so state.config now holds CfgReset3's values.
    EXPECT_EQ(state.config.buttonFunction[4], 40);  // profile 3 reloaded
    EXPECT_EQ(state.config.pointerSpeed, 9);
}

// Per-user files: the factory sections come from the shipped config.ini, not from the user's
// copy (which may be old or hand-edited); without the shipped file the copy serves.
TEST_F(ProfileStoreTest, ResetAllProfilesReadsTheShippedFactorySections) {
    // The shipped file says K2=7 and the user copy says K2=9, so the result shows which one was
    // read.
    const std::filesystem::path shipped = dir.path() / "shipped.ini";
    test::writeFile(shipped, "[CfgReset2]\r\nK1=1\r\nK2=7\r\n");
    writeConfig("[CfgReset2]\r\nK1=1\r\nK2=9\r\n[Config2]\r\nK2=33\r\n");
    state.currentConfigIndex = 2;
    RecordingResetSteps steps;
    store.resetAllProfiles(state.configFilePath, shipped, steps);
    EXPECT_EQ(readProfile(IniFile::load(state.configFilePath), "Config2").buttonFunction[2], 7);
    EXPECT_EQ(state.config.buttonFunction[2], 7);
    EXPECT_EQ(test::readFile(shipped), "[CfgReset2]\r\nK1=1\r\nK2=7\r\n");  // only read

    std::filesystem::remove(shipped);
    // With the shipped file gone, the user copy's CfgReset2 supplies the factory values.
    store.resetAllProfiles(state.configFilePath, shipped, steps);
    EXPECT_EQ(readProfile(IniFile::load(state.configFilePath), "Config2").buttonFunction[2], 9);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"macros", "apply", "macros", "apply"}));
}

// Collects the message of every fileFailed call.
class RecordingErrorReport : public FileErrorReport {
  public:
    void fileFailed(const FileStatus& status) override { told.push_back(status.message()); }
    std::vector<std::string> told;
};

// A config.ini that is there but cannot be read is never written over by any of the writes, the
// current profile keeps its values, and the user hears about it once.
class UnreadableConfigTest : public ProfileStoreTest {
  protected:
    // Runs every write and one load against the unreadable file. Each must fail with `reason` and
    // leave the state alone, and the report must be told only once.
    void expectNothingWritten(ProfileStore& profiles, const std::string& reason) {
        RecordingErrorReport report;
        profiles.setErrorReport(&report);
        // Values that the failed load must leave untouched.
        state.config.buttonFunction[1] = 17;
        state.currentConfigIndex = 2;
        const std::vector<FileStatus> results = {
            profiles.saveProfile(state.configFilePath, 3),
            profiles.writeDpiLevel(state.configFilePath, 3),
            profiles.writeLedStatus(state.configFilePath, 3),
            profiles.writeCurrentConfigIndex(state.configFilePath, 3),
            profiles.saveAppliedProfile(state.configFilePath, 3, 6),
            profiles.editStoredProfile(state.configFilePath, 3, [](MouseConfig&) {}),
            profiles.loadProfile(state.configFilePath, 1, false),
        };
        for (const FileStatus& result : results) {
            EXPECT_FALSE(result);
            EXPECT_EQ(result.reason(), reason);
        }
        EXPECT_EQ(profiles.readCurrentConfigIndex(state.configFilePath), 2);  // the one in use
        EXPECT_EQ(state.config.buttonFunction[1], 17);
        EXPECT_EQ(report.told, std::vector<std::string>{
                                   "cannot read " + state.configFilePath.string() + ": " + reason});
        // Detaches the report before the local object goes out of scope.
        profiles.setErrorReport(nullptr);
    }

    // Ten sections: Init, Config1 to Config6 and CfgReset2 to CfgReset4.
    const std::string tenSections =
        "[Init]\r\nCurConfig=2\r\n[Config1]\r\nK1=1\r\n[Config2]\r\nK1=2\r\n[Config3]\r\n"
        "K1=3\r\n[Config4]\r\nK1=4\r\n[Config5]\r\nK1=5\r\n[Config6]\r\nK1=6\r\n"
        "[CfgReset2]\r\nK1=1\r\n[CfgReset3]\r\nK1=1\r\n[CfgReset4]\r\nK1=1\r\n";
};

TEST_F(UnreadableConfigTest, InputOutputErrorWritesNothing) {
    writeConfig(tenSections);
    test::FaultyFileSystem disk;
    // Reads 1 to 20 all fail with EIO.
    for (int n = 1; n <= 20; ++n) disk.failAt({test::FaultyFileSystem::Call::Read, n}, EIO);
    ProfileStore profiles(state, disk);
    expectNothingWritten(profiles, "Input/output error");
    EXPECT_EQ(file(), tenSections);
    // No exclusive create was attempted either.
    EXPECT_EQ(disk.count(test::FaultyFileSystem::Call::CreateExclusive), 0);
}

TEST_F(UnreadableConfigTest, FolderWritesNothing) {
    // A directory at the config path exists but cannot be read as a file.
    std::filesystem::create_directory(state.configFilePath);
    expectNothingWritten(store, "Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(state.configFilePath));
}

#if defined(__unix__)
TEST_F(UnreadableConfigTest, FileWithoutPermissionWritesNothing) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root: a file of mode 000 is readable, so this case cannot "
                        "happen here (the injected read error covers it)";
    }
    writeConfig(tenSections);
    // Mode 000 makes the file unreadable for a user who is not root.
    std::filesystem::permissions(state.configFilePath, std::filesystem::perms::none);
    expectNothingWritten(store, "Permission denied");
    // Gives read permission back so the contents can be checked, then checks that the failed
    // writes did not change the mode.
    std::filesystem::permissions(state.configFilePath, std::filesystem::perms::owner_read);
    EXPECT_EQ(file(), tenSections);
    EXPECT_EQ(std::filesystem::status(state.configFilePath).permissions(),
              std::filesystem::perms::owner_read);
}
#endif

TEST_F(UnreadableConfigTest, TheErrorIsToldAgainOnlyAfterTheFileWorkedInBetween) {
    RecordingErrorReport report;
    store.setErrorReport(&report);
    std::filesystem::create_directory(state.configFilePath);
    // Two failures in a row give a single report.
    store.writeDpiLevel(state.configFilePath, 1);
    store.writeDpiLevel(state.configFilePath, 1);
    EXPECT_EQ(report.told.size(), 1u);
    std::filesystem::remove(state.configFilePath);
    // A write that works re-arms the report, so the next failure is told again.
    ASSERT_TRUE(store.writeDpiLevel(state.configFilePath, 1));
    std::filesystem::remove(state.configFilePath);
    std::filesystem::create_directory(state.configFilePath);
    store.writeDpiLevel(state.configFilePath, 1);
    EXPECT_EQ(report.told.size(), 2u);
}

TEST_F(ProfileStoreTest, EditStoredProfileChangesOnlyThatSection) {
    writeConfig("[Config2]\r\nK1=1\r\nK2=9\r\nextra=keep\r\n[Config3]\r\nK1=3\r\n");
    state.config.buttonFunction[1] = 44;  // the profile in use is not touched
    // Only Config2 is read, edited and written back; the config in use stays as it is.
    ASSERT_TRUE(store.editStoredProfile(state.configFilePath, 2, [](MouseConfig& config) {
        setProfileField(config, *findProfileKey("LED_STATUS"), 3);
    }));
    const IniFile saved = IniFile::load(state.configFilePath);
    EXPECT_EQ(saved.value("Config2", "LED_STATUS", 4), u"3");
    EXPECT_EQ(saved.value("Config2", "K2", 4), u"9");
    EXPECT_EQ(saved.value("Config2", "extra", 4), u"keep");
    EXPECT_EQ(saved.value("Config3", "K1", 4), u"3");
    // The 20 standard keys plus extra.
    EXPECT_EQ(saved.entries(u"Config2").size(), 21u);
    EXPECT_EQ(state.config.buttonFunction[1], 44);
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

#if defined(__unix__)
// Two processes (the window and torvane-ctl) each bump a counter in their own profile 1,000
// times, every bump a load and a save: a save made from a stale read would lose the other
// process's last bump, and the counts would come out short.
TEST(ProfileStoreConcurrencyTest, TwoProcessesSavingLoseNoUpdate) {
    test::TempDir dir;
    const auto path = dir / "config.ini";
    constexpr int kRounds = 1000;
    // Each child has its own state and store, and only the file is shared between them, so the
    // lock alone must keep each load-and-save apart.
    const auto bump = [&](std::int32_t profile) {
        ProfileState state;
        test::FaultyFileSystem disk;
        disk.skipSyncs = true;  // about the lock, not about durability
        ProfileStore store(state, disk);
        for (int i = 0; i < kRounds; ++i) {
            if (!store.loadProfile(path, profile, false)) return false;
            state.config.buttonFunction[1] = state.config.buttonFunction[1] + 1;
            if (!store.saveProfile(path, profile)) return false;
        }
        return true;
    };
    std::vector<pid_t> children;
    for (std::int32_t profile : {1, 2}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // _Exit ends the child at once, without running the parent's destructors or the test
        // framework's teardown.
        if (child == 0) std::_Exit(bump(profile) ? 0 : 1);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child exits with 1 if any load or save failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const IniFile saved = IniFile::load(path);
    // Each profile must end at exactly 1000 bumps; a lost update would leave it lower.
    EXPECT_EQ(saved.value("Config1", "K1", 9), u"1000");
    EXPECT_EQ(saved.value("Config2", "K1", 9), u"1000");
}
#endif

// The engine thread writes single keys while the UI thread saves whole profiles: every save sees
// a whole file, no key is lost.
TEST(ProfileStoreConcurrencyTest, EngineAndUiWritesDoNotLoseKeys) {
    test::TempDir dir;
    AppState state;
    setProgramDirectory(state, dir.path());
    ProfileStore store(state);
    resetToFactory(state.config);
    store.saveProfile(state.configFilePath, 1);

    // This thread writes profile 1's DPI level and LED status while the main thread saves and
    // reloads the whole profile from the same store and state.
    std::thread engine([&] {
        for (int i = 0; i < 100; ++i) {
            state.config.currentDpiLevel = i % 4;
            store.writeDpiLevel(state.configFilePath, 1);
            store.writeLedStatus(state.configFilePath, 1);
        }
    });
    for (int i = 0; i < 100; ++i) {
        store.saveProfile(state.configFilePath, 1);
        store.loadProfile(state.configFilePath, 1, false);
    }
    engine.join();
    // The section must still hold all 20 standard keys at the end.
    EXPECT_EQ(IniFile::load(state.configFilePath).entries(u"Config1").size(), 20u);
}

}  // namespace
}  // namespace torvane
