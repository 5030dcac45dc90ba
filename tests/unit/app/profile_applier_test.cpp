/*
 * Checks the reports the profile applier sends, through a config sender, to a virtual mouse. An
 * apply sends one report per button slot that has a device code, then a wheel report, then a
 * DPI-and-LED report. It also decides whether to wait for a button's confirmation and start a
 * blink, sets the pointer speed and saves the profile file. The fixture copies the shipped
 * config.ini into a temporary program folder and discovers the virtual mouse. It checks the result
 * through the mouse's received reports, its state and the rewritten ini file.
 */
#include "app/profile_applier.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/app_state.h"
#include "base/ini_file.h"
#include "base/stored_index.h"
#include "device/config_report.h"
#include "device/config_sender.h"
#include "device/mouse_discovery.h"
#include "device/report_hex.h"
#include "device/virtual_mouse.h"
#include "profile/profile_store.h"
#include "support/fake_hid_backend.h"
#include "support/fakes.h"
#include "ui/animation/confirm_blink.h"

namespace torvane {
namespace {

// Counts starts, so a test can tell a repeated apply from a new blinker.
class FakeBlink : public ConfirmBlink {
  public:
    void start() override { ++starts; }
    int starts = 0;
};

// Bytes 0..3 of a report as "07 10 01 01".
std::string head(const std::vector<std::uint8_t>& report) {
    return reportHeaderHex(report);
}

class ProfileApplierTest : public ::testing::Test {
  protected:
    // The apply saves into this copy, so the shipped data file is never changed.
    void SetUp() override {
        setProgramDirectory(state, dir.path());
        test::writeFile(
            state.configFilePath,
            test::readFile(std::filesystem::path(TORVANE_SOURCE_DIR) / "data/config.ini"));
        state.currentConfigIndex = 2;
        profiles.loadProfile(state.configFilePath, 1, false);
        ASSERT_TRUE(discoverMouse(state.deviceLink, mouse));
    }

    // Codes go to slots 1 to 7; index 0 of buttonFunction is left as loaded.
    void setButtons(std::array<std::int32_t, 7> codes) {
        for (std::size_t i = 0; i < codes.size(); ++i)
            state.config.buttonFunction[i + 1] = codes[i];
    }

    std::vector<std::string> sentHeads() const {
        std::vector<std::string> heads;
        for (const auto& report : mouse.receivedReports()) heads.push_back(head(report));
        return heads;
    }

    test::TempDir dir;
    AppState state;
    ProfileStore profiles{state};
    test::FakePointerSpeed pointerSpeed;
    test::FakeWindow window;
    FakeBlink blink;
    VirtualMouse mouse;
    ConfigSender sender{state.deviceLink};
    // The sender and applier keep references to state and to its device link, so they are declared
    // after them.
    ProfileApplier applier{state, profiles, sender, pointerSpeed, window, blink};
};

TEST_F(ProfileApplierTest, FactoryButtonsGiveTheDocumentedReports) {
    setButtons({1, 2, 3, 5, 4, 6, 13});
    state.config.wheelMode = 0;
    state.config.currentDpiLevel = 1;
    state.config.dpiSetting[1] = 2;
    state.config.ledMode = 0;

    applier.applyConfiguration();

    // Seven button reports, then the wheel report and last the DPI-and-LED report. Stage 1 with
    // value 2 and LED 0 gives A0.
    EXPECT_EQ(sentHeads(), (std::vector<std::string>{"07 10 01 01", "07 10 02 02", "07 10 03 03",
                                                     "07 10 05 05", "07 10 04 04", "07 10 06 1F",
                                                     "07 10 09 09", "07 11 00 00", "07 09 01 A0"}));
    for (const auto& report : mouse.receivedReports()) {
        ASSERT_EQ(report.size(), VirtualMouse::kFeatureReportLength);
        for (std::size_t i = 4; i < report.size(); ++i) EXPECT_EQ(report[i], 0);
    }
    EXPECT_EQ(state.ackReceived, 0);
    EXPECT_EQ(state.pendingConfirmButton, 6);
    // Slot 6 holds a code that needs software, so the apply leaves ackReceived at 0 and waits for
    // button 6.
    EXPECT_EQ(state.confirmBlinkOn, 1);
    EXPECT_EQ(state.confirmBlinkStarted, 1);
    EXPECT_EQ(blink.starts, 1);
    EXPECT_EQ(state.dpiButtonStep[6], 2);
    EXPECT_EQ(state.dpiButtonStep[1], 0);
    EXPECT_EQ(window.repaints, 1);

    // The mouse now holds what was sent.
    const VirtualMouse::State mouseState = mouse.state();
    EXPECT_EQ(mouseState.deviceCode[9], 9);
    EXPECT_EQ(mouseState.deviceCode[6], 31);
    EXPECT_EQ(mouseState.dpiStage, 1);
    EXPECT_EQ(mouseState.dpiValueIndex, 2);
}

TEST_F(ProfileApplierTest, OnlyTheFirstSoftwareSlotStartsTheWait) {
    // Slots 3 and 6 both hold codes that start the wait in the first test, and the lower slot, 3,
    // is the one waited for.
    setButtons({1, 2, 41, 5, 4, 19, 13});
    applier.applyConfiguration();
    EXPECT_EQ(state.pendingConfirmButton, 3);
    EXPECT_EQ(blink.starts, 1);

    // A further apply restarts the wait but no second blinker while the first one runs.
    applier.applyConfiguration();
    EXPECT_EQ(state.ackReceived, 0);
    EXPECT_EQ(state.pendingConfirmButton, 3);
    EXPECT_EQ(blink.starts, 1);
}

TEST_F(ProfileApplierTest, WithoutSoftwareFunctionsNoWaitStarts) {
    setButtons({1, 2, 3, 5, 4, 11, 25});
    applier.applyConfiguration();
    const auto heads = sentHeads();
    ASSERT_EQ(heads.size(), 9u);
    EXPECT_EQ(heads[5], "07 10 06 07");
    EXPECT_EQ(heads[6], "07 10 09 11");
    // With no slot to confirm, ackReceived is set to 1 at once and no blink starts.
    EXPECT_EQ(state.ackReceived, 1);
    EXPECT_EQ(state.pendingConfirmButton, 0);
    EXPECT_EQ(blink.starts, 0);
}

TEST_F(ProfileApplierTest, CodesWithoutDeviceCodeSendNothingForTheirSlot) {
    setButtons({7, 10, 20, 53, -1, 17, 18});
    applier.applyConfiguration();
    // Only slots 6 and 7 send reports here. The five codes in slots 1 to 5 produce no button
    // report, but the wheel and DPI reports still follow.
    EXPECT_EQ(sentHeads(), (std::vector<std::string>{"07 10 06 1F", "07 10 09 1F", "07 11 00 00",
                                                     "07 09 00 90"}));
    EXPECT_EQ(state.pendingConfirmButton, 6);
    EXPECT_EQ(state.dpiButtonStep[6], 1);
    EXPECT_EQ(state.dpiButtonStep[7], -1);
    EXPECT_EQ(state.dpiButtonStep[1], 0);
}

TEST_F(ProfileApplierTest, DpiAndLedByteAndOutOfRangeStage) {
    struct Case {
        std::int32_t level;
        std::uint8_t value;
        std::uint8_t led;
        const char* expected;
    };
    // In every expected byte the low four bits are the LED mode and the bits above them carry the
    // stage's value. For example, value 4 with LED 3 gives C3.
    const Case cases[] = {
        {2, 4, 3, "07 09 02 C3"},
        {0, 0, 0, "07 09 00 80"},
        {3, 1, 2, "07 09 03 92"},
        // A hand-edited level outside 0..3 is sent as stage 0 with stage 0's value.
        {7, 3, 1, "07 09 00 B1"},
        {-1, 3, 1, "07 09 00 B1"},
    };
    for (const Case& c : cases) {
        mouse.clearReceivedReports();
        for (auto& value : state.config.dpiSetting) value = 3;
        state.config.dpiSetting[dpiStageOf(c.level)] = c.value;
        state.config.currentDpiLevel = c.level;
        state.config.ledMode = c.led;
        applier.applyConfiguration();
        EXPECT_EQ(sentHeads().back(), c.expected) << "level " << c.level;

        mouse.clearReceivedReports();
        // sendDpiAndLed alone must send exactly the report an apply ends with.
        applier.sendDpiAndLed(c.level, c.led);
        EXPECT_EQ(sentHeads(), (std::vector<std::string>{c.expected})) << "level " << c.level;
    }
}

TEST_F(ProfileApplierTest, PointerSpeedEightIsSetAsSeven) {
    // A stored 8 is set as 7, while 9 and 10 pass unchanged.
    for (const auto& [stored, expected] : {std::pair{8, 7}, {9, 9}, {10, 10}}) {
        pointerSpeed.setValues.clear();
        state.config.pointerSpeed = static_cast<std::uint8_t>(stored);
        applier.applyConfiguration();
        EXPECT_EQ(pointerSpeed.setValues, std::vector<int>{expected}) << stored;
    }
    pointerSpeed.setValues.clear();
    pointerSpeed.speed.reset();  // the speed cannot be read: it is left alone
    applier.applyConfiguration();
    EXPECT_TRUE(pointerSpeed.setValues.empty());
}

TEST_F(ProfileApplierTest, SavesCurConfigTheAppliedCopyAndTheProfile) {
    state.config.buttonFunction[1] = 41;
    state.config.ledMode = 2;
    applier.applyConfiguration();
    const IniFile file = IniFile::load(state.configFilePath);
    // The apply stores the current index 2 and writes the profile into Config6 as well as into its
    // own Config2.
    EXPECT_EQ(file.value("Init", "CurConfig", 10), u"2");
    EXPECT_EQ(file.value("Config6", "K1", 10), u"41");
    EXPECT_EQ(file.value("Config2", "K1", 10), u"41");
    EXPECT_EQ(file.value("Config2", "LED_STATUS", 10), u"2");
    EXPECT_EQ(state.appliedLedMode, 2);
}

TEST_F(ProfileApplierTest, DriverOffAndNoWriteHandle) {
    sender.sendDriverOff();
    const auto reports = mouse.receivedReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::vector<std::uint8_t>{7, 0x20, 0, 0, 0, 0, 0, 0}));

    // Without the write collection nothing is sent, but the rest of the apply still happens.
    mouse.clearReceivedReports();
    // Without the write handle the sender drops every report, yet the apply still sets the wait
    // for slot 2 and the pointer speed.
    state.deviceLink.writeHandle.reset();
    state.config.buttonFunction[2] = 42;
    applier.applyConfiguration();
    sender.sendDriverOff();
    EXPECT_TRUE(mouse.receivedReports().empty());
    EXPECT_EQ(state.pendingConfirmButton, 2);
    EXPECT_EQ(pointerSpeed.setValues.size(), 1u);
}

TEST(ConfigSenderLengthTest, LengthComesFromTheWriteCollectionAndIsCutToTheBuffer) {
    for (const auto& [featureLength, sentLength] :
         {std::pair{2, 2}, {4, 4}, {65, 65}, {260, 260}, {1000, 260}}) {
        test::FakeHidBackend backend;
        backend.addMouseCollection("/dev/m", 0xFF01, 1, 0,
                                   static_cast<std::uint16_t>(featureLength));
        backend.addMouseCollection("/dev/m", 0xFF00);
        AppState state;
        ASSERT_TRUE(discoverMouse(state.deviceLink, backend));
        ConfigSender sender(state.deviceLink);
        sender.sendDriverOff();
        const auto sent = backend.sentReports();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].size(), static_cast<std::size_t>(sentLength));
        EXPECT_EQ(sent[0][0], 7);
    }
}

// The engine thread's DPI reports and the UI thread's applies share the write handle; each report
// arrives whole. Run under the thread sanitizer as well.
TEST_F(ProfileApplierTest, ReportsFromTwoThreadsNeverInterleave) {
    // The engine thread sends 300 DPI reports with LED 2 (92), and each of the 20 applies sends
    // one with LED 1 (91). That makes 320 in total. Any torn or interleaved report would show
    // nonzero bytes past 3 or a wrong head.
    setButtons({1, 2, 3, 5, 4, 11, 13});
    state.config.dpiSetting[0] = 1;
    state.config.ledMode = 1;
    std::jthread engine([&] {
        for (int i = 0; i < 300; ++i) applier.sendDpiAndLed(0, 2);
    });
    for (int i = 0; i < 20; ++i) applier.applyConfiguration();
    engine.join();

    int dpiReports = 0;
    for (const auto& report : mouse.receivedReports()) {
        ASSERT_EQ(report.size(), VirtualMouse::kFeatureReportLength);
        ASSERT_EQ(report[0], 7);
        for (std::size_t i = 4; i < report.size(); ++i) ASSERT_EQ(report[i], 0);
        const std::string text = head(report);
        if (report[1] == kCommandDpiAndLed) {
            ++dpiReports;
            EXPECT_TRUE(text == "07 09 00 92" || text == "07 09 00 91") << text;
        } else {
            EXPECT_TRUE(report[1] == kCommandAssignButton || report[1] == kCommandWheel) << text;
        }
    }
    EXPECT_EQ(dpiReports, 320);
}

}  // namespace
}  // namespace torvane
