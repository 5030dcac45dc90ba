/*
 * Tests exportProfile and importProfile, which use a file dialog to pick an ini file and move the
 * current MouseConfig through a ProfileStore. The fixture points the program directory at a
 * temporary folder, and a FakeFileDialog answers requests in order and records each one. Export
 * must write its section while keeping others; import must restore every field and only repaint.
 */
#include "ui/main_window/profile_transfer.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "base/file_dialog.h"
#include "base/ini_file.h"
#include "profile/profile_store.h"
#include "support/fakes.h"

namespace torvane {
namespace {

class ProfileTransferTest : public testing::Test {
  protected:
    // The dialog's initial folder is expected to be this directory.
    ProfileTransferTest() { setProgramDirectory(state, dir.path()); }

    test::TempDir dir;
    AppState state;
    ProfileStore store{state};
};

TEST_F(ProfileTransferTest, ExportThenImportRestoresEveryField) {
    // Every field gets a value other than the default, so a lost field shows up.
    state.config.buttonFunction = {0, 1, 31, 3, 42, 17, 18, 40};
    state.config.wheelMode = 1;
    state.config.macroRepeatWhileHeld = 1;
    state.config.currentDpiLevel = 2;
    state.config.dpiSetting = {4, 3, 2, 1};
    state.config.dpiLevelEnabled = {1, 0, 1, 0};
    state.config.ledMode = 2;
    state.config.pointerSpeed = 9;
    const MouseConfig exported = state.config;
    const auto target = dir / "mine.ini";
    // A section the profile does not own, which export must keep.
    test::writeFile(target, "[Other]\r\nkeep=1\r\n");

    test::FakeFileDialog dialog;
    test::FakeWindow window;
    // One answer for the save dialog and one for the open dialog.
    dialog.answers = {target, target};
    exportProfile(store, state, dialog, window);
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(dialog.requests[0].filter, u"All Files(*.ini)|*.ini||");
    EXPECT_EQ(dialog.requests[0].defaultExtension, u"ini");
    EXPECT_TRUE(dialog.requests[0].confirmOverwrite);
    EXPECT_EQ(dialog.requests[0].initialFolder, dir.path());
    EXPECT_TRUE(IniFile::load(target).hasSection(u"Config7"));
    EXPECT_EQ(IniFile::load(target).value("Other", "keep", 4), u"1");

    // Reset so the import has to supply every value.
    state.config = MouseConfig{};
    importProfile(store, state, dialog, window);
    EXPECT_EQ(dialog.requests[1].mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(dialog.requests[1].defaultExtension, u"");
    IniFile a, b;
    writeProfile(a, "P", state.config);
    writeProfile(b, "P", exported);
    // Writing both configs through writeProfile compares every field at once.
    EXPECT_EQ(a.serialize(), b.serialize());
    EXPECT_EQ(window.repaints, 2);
    // Import only changes memory and repaints; nothing is written to the config file.
    EXPECT_FALSE(std::filesystem::exists(state.configFilePath));  // neither sent nor saved
}

TEST_F(ProfileTransferTest, CancelledDialogsChangeNothing) {
    // A dialog with no answers acts as cancelled for both calls.
    test::FakeFileDialog dialog;
    test::FakeWindow window;
    state.config.buttonFunction[1] = 7;
    exportProfile(store, state, dialog, window);
    importProfile(store, state, dialog, window);
    EXPECT_EQ(state.config.buttonFunction[1], 7);
    EXPECT_EQ(window.repaints, 0);
}

}  // namespace
}  // namespace torvane
