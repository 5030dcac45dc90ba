/*
 * Tests the tray controller through fakes of its four ports, each appending a short token to one
 * shared Log, so a single space-separated string shows which calls were made and in what order.
 * The fixture wires the fakes and a close-sequence callback, which logs its own token, into one
 * controller. Each test drives the controller through hiding, icon mouse events, menu choices or a
 * start-up path, then compares the log and the controller's flags. Tests with several steps clear
 * the log between them, so each expectation covers only the calls made since.
 */
#include "ui/tray/tray_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/message_box.h"
#include "base/text.h"
#include "base/user_messages.h"
#include "ui/popups/menu_resources.h"
#include "ui/popups/popup_menu.h"

namespace torvane {
namespace {

// Every port notes what it was asked in one log, in order.
struct Log {
    std::string text;
    // Puts one space between entries and none before the first, so an empty log stays "" and three
    // calls read "a b c", matching the expected strings exactly.
    void add(const std::string& entry) { text += text.empty() ? entry : ' ' + entry; }
};

class FakeArea : public NotificationArea {
  public:
    explicit FakeArea(Log& log) : m_log(log) {}
    // `present` decides whether a notification area exists and `shows` whether adding the icon
    // succeeds, so a test can offer an area that refuses the icon.
    bool available() override { return present; }
    bool showIcon() override {
        m_log.add("icon+");
        return shows;
    }
    void removeIcon() override { m_log.add("icon-"); }
    // A fixed cursor position, so the menu's entry reads menu@400,580 whenever the controller
    // opens the menu at the cursor.
    Point cursorPosition() override { return {400, 580}; }
    bool present = true;
    bool shows = true;

  private:
    Log& m_log;
};

class FakeWindow : public TrayWindow {
  public:
    explicit FakeWindow(Log& log) : m_log(log) {}
    void minimise() override { m_log.add("minimise"); }
    void hide() override { m_log.add("hide"); }
    void showRestored() override { m_log.add("show"); }
    void bringToForeground() override { m_log.add("front"); }

  private:
    Log& m_log;
};

class FakeMenu : public PopupMenu {
  public:
    explicit FakeMenu(Log& log) : m_log(log) {}
    std::optional<int> track(Point screen) override {
        m_log.add("menu@" + std::to_string(screen.x) + ',' + std::to_string(screen.y));
        // Returns the command id the test set, or nothing when `choice` is empty, as when the menu
        // is dismissed.
        return choice;
    }
    std::optional<int> choice;

  private:
    Log& m_log;
};

class FakeNotice : public MessageBox {
  public:
    explicit FakeNotice(Log& log) : m_log(log) {}
    // Converted to UTF-8 so the message can be compared with the log text.
    void show(const std::u16string& text) override { m_log.add("notice:" + utf8FromUtf16(text)); }

  private:
    Log& m_log;
};

class TrayControllerTest : public ::testing::Test {
  protected:
    Log log;
    FakeArea area{log};
    FakeWindow window{log};
    FakeMenu menu{log};
    FakeNotice notice{log};
    // Members are built in declaration order, so the log and fakes exist before the controller
    // takes them. Tests steer the controller by changing the fakes' fields, such as area.present
    // or menu.choice.
    TrayController tray{{area, window, menu, notice, [this] { log.add("close-sequence"); }}};
};

TEST_F(TrayControllerTest, IconEventsFollowTheCallbackRules) {
    struct Case {
        std::int32_t id;
        TrayMouseEvent event;
        std::int32_t answer;
        const char* log;
    };
    // Only the tray's own icon id gets answer 0; ids 154 and 0 get 1 and cause no calls. A right
    // release logs "front" before the menu, so the window is brought forward before the menu is
    // tracked.
    const Case cases[] = {
        {kTrayIconId, TrayMouseEvent::LeftDoubleClick, 0, "icon- show"},
        {kTrayIconId, TrayMouseEvent::RightUp, 0, "front menu@400,580"},
        {kTrayIconId, TrayMouseEvent::LeftDown, 0, ""},  // a single click does nothing
        {kTrayIconId, TrayMouseEvent::LeftUp, 0, ""},
        {kTrayIconId, TrayMouseEvent::RightDown, 0, ""},  // the menu waits for the release
        {kTrayIconId, TrayMouseEvent::MiddleUp, 0, ""},
        {kTrayIconId, TrayMouseEvent::Move, 0, ""},
        {154, TrayMouseEvent::LeftDoubleClick, 1, ""},  // another icon
        {0, TrayMouseEvent::RightUp, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(static_cast<int>(c.event)));
        // Cleared for each case so its expected log holds only that event's calls.
        log.text.clear();
        EXPECT_EQ(tray.onIconEvent(c.id, c.event), c.answer);
        EXPECT_EQ(log.text, c.log);
    }
}

TEST_F(TrayControllerTest, HidingShowsTheIconMinimisesAndHidesAndTheIconBringsItBack) {
    tray.hideToTray();
    EXPECT_TRUE(tray.iconShown());
    tray.onIconActivated();  // a host that reports activation only
    EXPECT_FALSE(tray.iconShown());
    // Hiding shows the icon before it minimises and hides the window; activation removes the icon
    // before the window is shown again.
    EXPECT_EQ(log.text, "icon+ minimise hide icon- show");
}

TEST_F(TrayControllerTest, TheMenuCommandsShowTheWindowOrRunTheCloseSequence) {
    tray.hideToTray();
    log.text.clear();
    menu.choice = kTrayCommandShow;
    tray.onIconEvent(kTrayIconId, TrayMouseEvent::RightUp);
    // The Show command shows the window and only then removes the icon, which is why iconShown
    // turns false.
    EXPECT_EQ(log.text, "front menu@400,580 show icon-");
    EXPECT_FALSE(tray.iconShown());

    log.text.clear();
    menu.choice = kTrayCommandExit;
    tray.onIconEvent(kTrayIconId, TrayMouseEvent::RightUp);
    EXPECT_EQ(log.text, "front menu@400,580 close-sequence");

    log.text.clear();
    menu.choice.reset();  // Escape or a click elsewhere
    tray.onIconEvent(kTrayIconId, TrayMouseEvent::RightUp);
    EXPECT_EQ(log.text, "front menu@400,580");
    // 16 is neither tray command here, so onCommand reports it as not handled.
    EXPECT_FALSE(tray.onCommand(16));
}

TEST_F(TrayControllerTest, WithoutANotificationAreaHidingMinimisesAndSaysSoOnce) {
    area.present = false;
    tray.hideToTray();
    tray.hideToTray();
    // The notice comes before the minimise and only at the first hiding without an area; the
    // second hiding only minimises.
    EXPECT_EQ(log.text, "notice:" + utf8FromUtf16(kNoTrayMessage) + " minimise minimise");
    EXPECT_FALSE(tray.iconShown());
    EXPECT_TRUE(tray.minimisedForLackOfTray());

    // A notification area that appears later is used; one that refuses the icon is not.
    log.text.clear();
    area.present = true;
    area.shows = false;
    tray.hideToTray();
    // With the icon refused, the window is minimised but not hidden, so it is not left without a
    // way back.
    EXPECT_EQ(log.text, "icon+ minimise");
    log.text.clear();
    area.shows = true;
    tray.hideToTray();
    EXPECT_EQ(log.text, "icon+ minimise hide");
}

// The start with the session: straight into the tray, or minimised without a word when there is
// no notification area (the notice comes at the first hiding the user asks for).
TEST_F(TrayControllerTest, AHiddenStartGoesToTheTrayOrMinimisesQuietly) {
    tray.startHidden();
    EXPECT_EQ(log.text, "icon+ hide");
    EXPECT_TRUE(tray.iconShown());

    Log quiet;
    FakeArea none{quiet};
    none.present = false;
    FakeWindow window2{quiet};
    // The bare controller shares `menu` and `notice` with the fixture, so any notice it raises
    // lands in the fixture's `log`, not in `quiet`.
    TrayController bare{{none, window2, menu, notice, {}}};
    bare.startHidden();
    EXPECT_EQ(quiet.text, "minimise");
    EXPECT_FALSE(bare.iconShown());
    bare.hideToTray();
    // The notice after the quiet start appears in `log`, after the fixture tray's own start-up
    // entries, so it is given at the first requested hiding.
    EXPECT_EQ(log.text, "icon+ hide notice:" + utf8FromUtf16(kNoTrayMessage));
}

}  // namespace
}  // namespace torvane
