#include "gui/gui_program.h"

#include <QApplication>
#include <optional>

#include "app/app_lifecycle.h"
#include "app/driver_runtime.h"
#include "base/text.h"
#include "device/virtual_mouse.h"
#include "engine/deadline_clock.h"
#include "gui/gui_files.h"
#include "gui/gui_input.h"
#include "gui/gui_startup_steps.h"
#include "gui/virtual_mouse_panel.h"
#include "platform/mouse_claim.h"
#include "platform/platform_ports.h"
#include "platform/qt/qt_about_dlg.h"
#include "platform/qt/qt_app_window.h"
#include "platform/qt/qt_application_icon.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_file_error_notice.h"
#include "platform/qt/qt_image_loader.h"
#include "platform/qt/qt_logind_power_watch.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_quit_watch.h"
#include "platform/qt/qt_single_instance.h"
#include "platform/qt/qt_step_timer.h"
#include "platform/qt/qt_tray_icon.h"
#include "platform/qt/qt_window_menu.h"
#include "platform/quit_signals.h"
#include "ui/main_window/window_menu.h"

namespace torvane {

namespace {

// Space between the main window and the virtual mouse's panel.
constexpr int kPanelGap = 12;

// Ends the program on the UI thread when the mouse has gone.
class GuiRemovalHandler : public MouseRemovalHandler {
  public:
    explicit GuiRemovalHandler(std::function<void()> onRemoved)
        : m_onRemoved(std::move(onRemoved)) {}
    void mouseRemoved() override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), m_onRemoved, Qt::QueuedConnection);
    }

  private:
    std::function<void()> m_onRemoved;
};

void showPanel(QWidget* panel) {
    if (panel == nullptr) return;
    panel->show();
    panel->raise();
}

}  // namespace

// Declared in the order of construction; torn down in reverse, after the workers have stopped.
struct GuiProgram::Parts {
    Parts(const GuiOptions& options, const ProgramPaths& paths)
        : platform(makePlatformPorts(guiPlatformNeeds(options))),
          virtualMouse(options.virtualMouse ? std::make_unique<VirtualMouse>() : nullptr),
          images(paths.skinDirectory),
          removalHandler([this] { lifecycle.onMouseRemoved(); }),
          runtime(DriverPorts{appWindow, *platform.pointerSpeed, *platform.injector,
                              *platform.shell, clock, removalHandler, &stepTimer, &stepTimer,
                              platform.threadPriority.get()}),
          steps(runtime, window, messageBox, images,
                virtualMouse ? *virtualMouse : *platform.hidBackend),
          lifecycle(state,
                    LifecyclePorts{steps, runtime.profiles(), messageBox, *platform.pointerSpeed,
                                   *platform.injector, tray, appWindow}),
          input(runtime, window, appWindow, messageBox, fileDialog, images, tray, stepTimer) {
        static_cast<ProgramPaths&>(state) = paths;
        runtime.profiles().setErrorReport(&fileErrors);
    }
    ~Parts() { runtime.stopWorkers(); }

    QtMainWindow window;
    QtAppWindow appWindow{window};
    QtMessageBox messageBox{&window};
    QtFileErrorNotice fileErrors{
        messageBox};  // unreadable or unsaved files, once per file and reason
    QtFileDialog fileDialog{&window};
    QtTrayIcon tray{window};
    QtStepTimer stepTimer;
    PlatformPorts platform;
    // With --virtual-mouse: the mouse the program finds instead of the platform's.
    std::unique_ptr<VirtualMouse> virtualMouse;
    QtImageLoader images;
    SteadyDeadlineClock clock;
    GuiRemovalHandler removalHandler;
    DriverRuntime runtime;
    AppState& state = runtime.state();
    GuiStartupSteps steps;
    AppLifecycle lifecycle;
    GuiInput input;
    QtAboutBox about{&window};
    QtWindowMenu windowMenu{window,
                            about,
                            {[this](Point point) { return isWindowMenuSpot(state, point); },
                             [this] { lifecycle.runCloseSequence(); }}};
    std::unique_ptr<VirtualMousePanel> panel;  // with --virtual-mouse
};

GuiProgram::GuiProgram(const GuiOptions& options) : m_options(options) {}

GuiProgram::~GuiProgram() = default;

int GuiProgram::run() {
    // Ending the program from a terminal or the session closes it as the window would, also
    // while a message box or dialog is up; before the mouse is driven it just ends.
    m_quitSignals = std::make_unique<QuitSignals>();
    QtQuitWatch quit(*m_quitSignals);
    QtSingleInstance instance;
    if (!AppLifecycle::claimSingleInstance(instance)) return 0;

    // The files first: a window that cannot start leaves a running headless driver alone.
    QtMessageBox startMessages;
    const std::optional<ProgramPaths> paths = programFiles(startMessages);
    if (!paths) return kGuiExitNoFiles;
    if (quit.requested()) return 0;  // a running headless driver stays
    m_mouseClaim = std::make_unique<MouseClaim>(MouseClaim::Role::Window);
    if (!claimMouseForWindow(*m_mouseClaim, startMessages)) return kGuiExitMouseBusy;
    if (quit.requested()) return 0;

    m_parts = std::make_unique<Parts>(m_options, *paths);
    Parts& parts = *m_parts;
    const std::string& injectorError = parts.platform.injectorError;
    if (!injectorError.empty()) return reportInjectorError(injectorError, parts.messageBox);
    // A second start during the start-up (a message box may be up) changes nothing.
    bool running = false;
    // A second start brings the window up again, and the virtual mouse's panel if it was closed.
    instance.setActivationHandler([&parts, &running] {
        if (!running || parts.window.destroyed()) return;
        parts.window.bringToFront();
        showPanel(parts.panel.get());
    });

    QtMainWindow::Handlers handlers;
    parts.input.connect(handlers);
    // F12 in the main window opens the virtual mouse's panel again after it was closed.
    handlers.keyPressed = [&parts](int key) {
        if (key == Qt::Key_F12) showPanel(parts.panel.get());
    };
    handlers.closeRequested = [&parts] { parts.lifecycle.runCloseSequence(); };
    parts.window.setHandlers(std::move(handlers));
    parts.tray.setExitHandler([&parts] { parts.lifecycle.runCloseSequence(); });
    parts.about.setIcon(applicationIcon());

    quit.setHandler([&parts] { parts.lifecycle.runCloseSequence(); });

    if (quit.requested() || !parts.lifecycle.runStartup()) return 0;
    if (!parts.virtualMouse) parts.runtime.watchRemovals(std::move(parts.platform.removalWatch));
    parts.runtime.watchPower(std::make_unique<QtLogindPowerWatch>());
    running = true;
    if (m_options.hidden) {
        parts.tray.startHidden();
    } else {
        parts.window.show();
    }
    const std::string& notice = parts.platform.injectorNotice;
    if (!notice.empty()) parts.messageBox.show(utf16FromUtf8(notice));
    if (parts.lifecycle.closed()) return 0;  // closed while the notice was up
    if (parts.virtualMouse) {
        parts.panel = std::make_unique<VirtualMousePanel>(*parts.virtualMouse);
        parts.panel->move(parts.window.geometry().right() + kPanelGap, parts.window.y());
        parts.panel->show();
    }
    return QApplication::exec();
}

}  // namespace torvane
