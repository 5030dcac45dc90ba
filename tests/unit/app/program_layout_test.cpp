#include "app/program_layout.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "support/fakes.h"
#include "support/faulty_file_system.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;

TEST(ProgramLayoutTest, ThePortableLayoutKeepsEverythingBesideTheProgram) {
    LayoutFacts facts;
    facts.programDirectory = "/opt/mouse";
    facts.dataDirectory = "/usr/share/torvane-gmouse";
    facts.home = "/home/u";
    facts.programConfigSavable = true;
    const LayoutChoice choice = chooseLayout(facts);
    EXPECT_EQ(choice.layout, FileLayout::Portable);
    EXPECT_EQ(choice.paths.configFilePath, fs::path("/opt/mouse/config.ini"));
    EXPECT_EQ(choice.paths.macroFilePath, fs::path("/opt/mouse/Macro.dat"));
    EXPECT_EQ(choice.paths.skinDirectory, fs::path("/opt/mouse/skins"));
    // The factory sections are those of the program's own config.ini.
    EXPECT_EQ(choice.paths.factoryConfigFilePath, fs::path("/opt/mouse/config.ini"));
    EXPECT_EQ(choice.paths.factoryMacroFilePath, fs::path("/opt/mouse/skins/defMacro.dat"));
    EXPECT_EQ(layoutName(choice.layout), "portable");
}

TEST(ProgramLayoutTest, AnInstalledProgramUsesTheUsersConfigFolder) {
    struct Case {
        const char* what;
        std::string configHome;
        std::string home;
        fs::path folder;  // empty: no folder, an error
    };
    // Absolute on every platform (a Windows path needs its drive).
    const fs::path home = fs::current_path() / "home";
    const Case cases[] = {
        {"XDG_CONFIG_HOME set", (home / "cfg").string(), home.string(),
         home / "cfg" / "torvane-gmouse"},
        {"XDG_CONFIG_HOME unset", "", home.string(), home / ".config" / "torvane-gmouse"},
        {"a relative XDG_CONFIG_HOME is ignored", "cfg", home.string(),
         home / ".config" / "torvane-gmouse"},
        {"XDG_CONFIG_HOME alone", (home / "cfg").string(), "", home / "cfg" / "torvane-gmouse"},
        {"neither", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutFacts facts;
        facts.programDirectory = "/usr/bin";
        facts.dataDirectory = "/usr/share/torvane-gmouse";
        facts.configHome = c.configHome;
        facts.home = c.home;
        const LayoutChoice choice = chooseLayout(facts);
        EXPECT_EQ(choice.layout, FileLayout::PerUser);
        EXPECT_EQ(layoutName(choice.layout), "per-user");
        EXPECT_EQ(choice.paths.programDirectory, fs::path("/usr/bin"));
        EXPECT_EQ(choice.paths.skinDirectory, fs::path("/usr/share/torvane-gmouse/skins"));
        EXPECT_EQ(choice.paths.factoryConfigFilePath,
                  fs::path("/usr/share/torvane-gmouse/config.ini"));
        EXPECT_EQ(choice.paths.factoryMacroFilePath,
                  fs::path("/usr/share/torvane-gmouse/skins/defMacro.dat"));
        if (c.folder.empty()) {
            EXPECT_FALSE(choice.error.empty());
            EXPECT_TRUE(choice.paths.configFilePath.empty());  // never a relative path
            EXPECT_EQ(prepareUserFiles(choice), choice.error);
        } else {
            EXPECT_TRUE(choice.error.empty());
            EXPECT_EQ(choice.paths.configFilePath, c.folder / "config.ini");
            EXPECT_EQ(choice.paths.macroFilePath, c.folder / "Macro.dat");
        }
    }
}

// The facts from real folders: which config.ini decides the layout, and where the shipped data
// is found.
class LayoutFactsTest : public testing::Test {
  protected:
    LayoutFactsTest() {
        fs::create_directories(dir / "prefix" / "bin");
        fs::create_directories(dir / "prefix" / "share" / "torvane-gmouse");
    }
    fs::path bin() const { return dir / "prefix" / "bin"; }
    fs::path shipped() const { return dir / "prefix" / "share" / "torvane-gmouse"; }
    InstalledData installed() const { return {dir / "configured", "../share/torvane-gmouse"}; }

    test::TempDir dir;
};

TEST_F(LayoutFactsTest, AWritableConfigBesideTheProgramMakesItPortable) {
    EXPECT_FALSE(gatherLayoutFacts(bin(), installed()).programConfigSavable);  // none
    test::writeFile(bin() / "config.ini", "[Init]\r\nCurConfig=1\r\n");
    EXPECT_TRUE(gatherLayoutFacts(bin(), installed()).programConfigSavable);
    // Nothing is left behind by the test of the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(bin()), fs::directory_iterator()), 1);

    // A folder that takes no new file (read-only, not ours) cannot be saved into.
    FaultyFileSystem readOnly;
    readOnly.failAt({FaultyFileSystem::Call::CreateExclusive}, EACCES);
    EXPECT_FALSE(gatherLayoutFacts(bin(), installed(), readOnly).programConfigSavable);
    // A folder named config.ini is no profile file.
    fs::remove(bin() / "config.ini");
    fs::create_directory(bin() / "config.ini");
    EXPECT_FALSE(gatherLayoutFacts(bin(), installed()).programConfigSavable);
}

TEST_F(LayoutFactsTest, TheShippedDataIsFoundBesideRelativeOrConfigured) {
    // Nothing shipped anywhere: the configured folder, where the error will name the file.
    EXPECT_EQ(gatherLayoutFacts(bin(), installed()).dataDirectory, dir / "configured");
    // An installed tree moved elsewhere finds its data relative to the program.
    test::writeFile(shipped() / "config.ini", "");
    EXPECT_EQ(gatherLayoutFacts(bin(), installed()).dataDirectory, shipped());
    // A read-only portable copy ships its data itself.
    test::writeFile(bin() / "config.ini", "");
    FaultyFileSystem readOnly;
    readOnly.failAt({FaultyFileSystem::Call::CreateExclusive}, EROFS);
    const LayoutFacts facts = gatherLayoutFacts(bin(), installed(), readOnly);
    EXPECT_FALSE(facts.programConfigSavable);
    EXPECT_EQ(facts.dataDirectory, bin());
}

// The first per-user start, against real folders.
class UserFilesTest : public testing::Test {
  protected:
    UserFilesTest() {
        fs::create_directories(dir / "share" / "skins");
        test::writeFile(dir / "share" / "config.ini", kShippedConfig);
        test::writeFile(dir / "share" / "skins" / "defMacro.dat", kShippedMacros);
        LayoutFacts facts;
        facts.programDirectory = dir / "bin";
        facts.dataDirectory = dir / "share";
        facts.configHome = (dir / "home" / "cfg").string();
        choice = chooseLayout(facts);
    }
    fs::path folder() const { return dir / "home" / "cfg" / "torvane-gmouse"; }

    static constexpr char kShippedConfig[] = "[Init]\r\nCurConfig=1\r\n[CfgReset2]\r\nK1=1\r\n";
    static constexpr char kShippedMacros[] = "[Macros]\r\nmacroNum=0\r\n";
    test::TempDir dir;
    LayoutChoice choice;
};

TEST_F(UserFilesTest, TheFirstStartCopiesTheShippedDefaultsOnce) {
    EXPECT_EQ(prepareUserFiles(choice), "");
    EXPECT_EQ(test::readFile(folder() / "config.ini"), kShippedConfig);
    EXPECT_EQ(test::readFile(folder() / "Macro.dat"), kShippedMacros);

    // The user's own files are never replaced, not even a link that leads nowhere.
    test::writeFile(folder() / "config.ini", "[Init]\r\nCurConfig=3\r\n");
    EXPECT_EQ(prepareUserFiles(choice), "");
    EXPECT_EQ(test::readFile(folder() / "config.ini"), "[Init]\r\nCurConfig=3\r\n");
#if !defined(_WIN32)
    fs::remove(folder() / "Macro.dat");
    fs::create_symlink(dir / "elsewhere.dat", folder() / "Macro.dat");
    EXPECT_EQ(prepareUserFiles(choice), "");
    EXPECT_TRUE(fs::is_symlink(folder() / "Macro.dat"));
    EXPECT_FALSE(fs::exists(dir / "elsewhere.dat"));
#endif

    // A deleted Macro.dat comes back from the defaults at the next start.
    fs::remove(folder() / "Macro.dat");
    EXPECT_EQ(prepareUserFiles(choice), "");
    EXPECT_EQ(test::readFile(folder() / "Macro.dat"), kShippedMacros);
}

TEST_F(UserFilesTest, WhatCannotBeMadeIsToldAndLeavesNoHalfFile) {
    // The shipped defaults are missing.
    fs::remove(dir / "share" / "config.ini");
    const std::string missing = prepareUserFiles(choice);
    EXPECT_NE(missing.find((dir / "share" / "config.ini").string()), std::string::npos);
    EXPECT_NE(missing.find("missing"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder() / "config.ini"));
    test::writeFile(dir / "share" / "config.ini", kShippedConfig);

    // A full disk in the middle of the copy.
    FaultyFileSystem full;
    full.diskSpace = 4;
    const std::string noSpace = prepareUserFiles(choice, full);
    EXPECT_NE(noSpace.find("cannot save " + (folder() / "config.ini").string()), std::string::npos);
    EXPECT_FALSE(fs::exists(folder() / "config.ini"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1)
        << "only the lock file may stay";

    // The configuration folder cannot be made: a file stands where it would go.
    fs::remove_all(dir / "home" / "cfg");
    test::writeFile(dir / "home" / "cfg", "");
    const std::string blocked = prepareUserFiles(choice);
    EXPECT_EQ(blocked.rfind("cannot make the folder " + folder().string(), 0), 0u) << blocked;
}

TEST(ProgramLayoutTest, ThePortableLayoutMakesNothing) {
    LayoutChoice portable;
    setProgramDirectory(portable.paths, "/nonexistent/folder");
    EXPECT_EQ(prepareUserFiles(portable), "");
}

}  // namespace
}  // namespace torvane
