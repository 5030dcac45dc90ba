/*
 * Tests VirtualMousePanel, which shows what a VirtualMouse has received. Configuration reports are
 * sent from another thread the way the engine sends them, and the panel's labels, found by object
 * name, are read once the GUI thread has processed events. The hold buttons are checked against
 * the mouse's held-button state, and the captions against the slot numbering used by the window.
 */
#include "gui/virtual_mouse_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <thread>

#include "device/config_report.h"
#include "device/virtual_mouse.h"
#include "qt_test_app.h"

namespace torvane {
namespace {

// Sends one configuration report to the mouse through its write collection.
void sendToMouse(VirtualMouse& mouse, std::uint8_t command, std::uint8_t a, std::uint8_t b) {
    // Uses the first interface whose usage page is 0xFF01, opens it for writing, and sends one
    // feature report sized to that collection's feature report length. An ASSERT failure here
    // returns only from this helper.
    for (const HidInterface& entry : mouse.enumerate()) {
        if (entry.caps.usagePage != 0xFF01) continue;
        auto device = mouse.open(entry.path, HidAccess::Write);
        ASSERT_NE(device, nullptr);
        const ConfigReport report = ConfigReport::make(command, a, b);
        ASSERT_TRUE(device->sendFeatureReport(report.wire(entry.caps.featureReportLength)));
        return;
    }
    FAIL() << "the virtual mouse shows no write collection";
}

QString labelText(const QWidget& panel, const char* name) {
    const auto* label = panel.findChild<QLabel*>(QString::fromLatin1(name));
    // "<missing>" makes an absent label fail the comparison with a readable value instead of
    // dereferencing null.
    return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

TEST(VirtualMousePanelTest, ShowsWhatTheMouseWasSentFromAnyThread) {
    test::qtTestApp();
    VirtualMouse mouse;
    VirtualMousePanel panel(mouse);
    EXPECT_EQ(labelText(panel, "code5"), QStringLiteral("-"));

    // Reports arrive from another thread, as the engine's do.
    std::thread engine([&] {
        sendToMouse(mouse, kCommandAssignButton, 5, 31);
        sendToMouse(mouse, kCommandWheel, 1, 0);
        sendToMouse(mouse, kCommandDpiAndLed, 2, dpiAndLedByte(3, 1));
    });
    // Joining guarantees all three reports were sent, but the labels change only once the GUI
    // thread processes events, so the test then polls until the report count reads 3.
    engine.join();
    ASSERT_TRUE(test::processEventsUntil(
        [&] { return labelText(panel, "reports") == QStringLiteral("3"); }));
    // Only the start is compared, since the label may show more after the code 31 sent for button
    // 5.
    EXPECT_TRUE(labelText(panel, "code5").startsWith(QStringLiteral("31")));
    // Button 1 was never assigned, so its label keeps its initial "-".
    EXPECT_EQ(labelText(panel, "code1"), QStringLiteral("-"));
    EXPECT_EQ(labelText(panel, "wheel"), QStringLiteral("1"));
    // The third report carried level 2 and dpiAndLedByte(3, 1), which the panel shows as "2 / 3"
    // for the DPI and 1 for the LED.
    EXPECT_EQ(labelText(panel, "dpi"), QStringLiteral("2 / 3"));
    EXPECT_EQ(labelText(panel, "led"), QStringLiteral("1"));
    // Only the first eight characters, the first three bytes of the last report in hex, are
    // compared.
    EXPECT_EQ(labelText(panel, "lastReport").left(8), QStringLiteral("07 09 02"));
}

TEST(VirtualMousePanelTest, HoldButtonsPressWhileDownAndReleaseWhenLetGo) {
    test::qtTestApp();
    VirtualMouse mouse;
    VirtualMousePanel panel(mouse);
    for (int hardware : kPanelHardwareButtons) {
        auto* button = panel.findChild<QPushButton*>(QStringLiteral("holdButton%1").arg(hardware));
        ASSERT_NE(button, nullptr) << hardware;
        // The signals are emitted directly, without real mouse events; while a button is down the
        // mouse holds that hardware number, and after release it holds none.
        emit button->pressed();
        EXPECT_EQ(mouse.state().heldButton, std::optional<std::uint8_t>(hardware));
        emit button->released();
        EXPECT_EQ(mouse.state().heldButton, std::nullopt);
    }
}

TEST(VirtualMousePanelTest, ButtonsAreNamedBySlotWithTheHardwareNumberBeside) {
    test::qtTestApp();
    VirtualMouse mouse;
    VirtualMousePanel panel(mouse);
    // The window's 按键4 is hardware button 5, its 按键5 hardware button 4, 按键7 button 9.
    struct Case {
        int hardware;
        const char16_t* caption;
    };
    for (const Case& c :
         {Case{1, u"按键1"}, Case{5, u"按键4"}, Case{4, u"按键5"}, Case{9, u"按键7"}}) {
        // Buttons are found by hardware number, while their captions follow the slot order, so the
        // two can differ.
        auto* button =
            panel.findChild<QPushButton*>(QStringLiteral("holdButton%1").arg(c.hardware));
        ASSERT_NE(button, nullptr) << c.hardware;
        EXPECT_EQ(button->text(), QString::fromUtf16(c.caption));
        // Each button has a label beside it that names its hardware number.
        EXPECT_EQ(labelText(panel, QStringLiteral("hardware%1").arg(c.hardware).toLatin1().data()),
                  QStringLiteral("硬件 %1").arg(c.hardware));
    }
}

}  // namespace
}  // namespace torvane
