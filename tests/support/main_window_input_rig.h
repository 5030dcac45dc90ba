#pragma once

#include <string>

#include "app/app_state.h"
#include "profile/profile_store.h"
#include "support/fakes.h"
#include "ui/animation/confirm_blink.h"
#include "ui/animation/led_preview.h"
#include "ui/main_window/advanced_page_actions.h"
#include "ui/main_window/advanced_page_controls.h"
#include "ui/main_window/configuration_apply.h"
#include "ui/main_window/main_window_host.h"
#include "ui/main_window/main_window_input.h"
#include "ui/popups/function_picker.h"
#include "ui/popups/left_click_warning.h"

namespace torvane::test {

class LoggingBlink : public ConfirmBlink {
  public:
    explicit LoggingBlink(CallLog& log) : m_log(log) {}
    void start() override {
        m_log.push_back("blink.start");
        if (forwardTo != nullptr) forwardTo->start();
    }
    ConfirmBlink* forwardTo = nullptr;  // a real blinker behind the log, when set

  private:
    CallLog& m_log;
};

class LoggingLedPreview : public LedPreview {
  public:
    explicit LoggingLedPreview(CallLog& log) : m_log(log) {}
    void start() override { m_log.push_back("ledPreview.start"); }

  private:
    CallLog& m_log;
};

class LoggingResetSteps : public FactoryResetSteps {
  public:
    explicit LoggingResetSteps(CallLog& log) : m_log(log) {}
    void restoreDefaultMacros() override { m_log.push_back("reset.restoreDefaultMacros"); }
    void applyConfiguration() override { m_log.push_back("reset.applyConfiguration"); }

  private:
    CallLog& m_log;
};

// The main window's input with every port logging into one CallLog ("host.repaintAll",
// "advanced.addMacro", "picker.open 110,250", ...), a profile store over config.ini in a
// temporary folder, and a picker that records its openings. The window sits at kWindowOrigin on
// the screen.
class MainWindowInputRig : MainWindowHost,
                           ConfigurationApply,
                           AdvancedPageActions,
                           AdvancedPageControls,
                           LeftClickWarning,
                           public FunctionPicker {
  public:
    static constexpr Point kWindowOrigin{100, 200};

    MainWindowInputRig();

    // Moves to `point`, presses and releases there.
    void click(Point point);
    // Presses at `from` and releases at `to`, moving between.
    void pressAndRelease(Point from, Point to);
    // How many entries of the log are `entry`.
    int count(const std::string& entry) const;
    // Forgets what was logged.
    void clearLog() { log.clear(); }

    // FunctionPicker, as the window holds it.
    void open(Point screenOrigin, PickerOwner& owner) override;
    void close() override;
    bool isOpen() const override { return m_owner != nullptr; }

    TempDir dir;
    AppState state;
    CallLog log;
    FakeTrayIcon tray{&log};
    FakeWindow window{&log};
    FakeFileDialog fileDialog;
    ProfileStore profiles{state};
    int warningAnswer = kWarningConfirm;
    LoggingBlink blink{log};
    LoggingLedPreview ledPreview{log};
    LoggingResetSteps resetSteps{log};
    MainWindowInput input;

  private:
    void repaintAll() override { log.push_back("host.repaintAll"); }
    void repaintAdvancedRegion() override { log.push_back("host.repaintAdvancedRegion"); }
    void paintNow() override { log.push_back("host.paintNow"); }
    void startDrag(Point) override { log.push_back("host.startDrag"); }
    void minimise() override { log.push_back("host.minimise"); }
    Point screenPosition() const override { return kWindowOrigin; }
    void applyConfiguration() override { log.push_back("apply"); }
    void importMacroFile() override { log.push_back("advanced.importMacroFile"); }
    void exportMacroFile() override { log.push_back("advanced.exportMacroFile"); }
    void addMacro() override { log.push_back("advanced.addMacro"); }
    void deleteMacro() override { log.push_back("advanced.deleteMacro"); }
    void toggleRecording() override { log.push_back("advanced.toggleRecording"); }
    void applyRepeatAndSave() override { log.push_back("advanced.applyRepeatAndSave"); }
    void toggleRepeat() override { log.push_back("advanced.toggleRepeat"); }
    void fillMacroNameList() override { log.push_back("advanced.fillMacroNameList"); }
    void create() override { log.push_back("controls.create"); }
    void destroy() override { log.push_back("controls.destroy"); }
    int askLeftClickWarning(Point screenOrigin) override;

    MainWindowInputPorts ports();

    PickerOwner* m_owner = nullptr;
};

}  // namespace torvane::test
