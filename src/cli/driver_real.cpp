// torvane-ctl driver against the real mouse.

#include <atomic>
#include <iostream>

#include "app/driver_runtime.h"
#include "app/null_ports.h"
#include "app/thread_step_timer.h"
#include "base/text.h"
#include "base/user_messages.h"
#include "cli/command_line.h"
#include "cli/driver_runs.h"
#include "engine/deadline_clock.h"
#include "platform/platform_ports.h"
#include "platform/quit_signals.h"

namespace torvane::cli {

namespace {

// The mouse has gone: the run ends, without the driver-off report.
class QuitOnRemoval : public MouseRemovalHandler {
  public:
    explicit QuitOnRemoval(QuitSignals& quit) : m_quit(quit) {}
    // removed is set before the quit request, so the main thread, woken by that request, sees the
    // flag and skips the driver-off report.
    void mouseRemoved() override {
        removed = true;
        m_quit.requestQuit();
    }
    std::atomic<bool> removed{false};

  private:
    QuitSignals& m_quit;
};

}  // namespace

int runRealDriver(const DriverFiles& files, InjectorChoice injector, QuitSignals& quit) {
    PlatformNeeds needs;
    needs.pointerSpeed = false;  // the session's pointer speed is the window's business
    needs.injector = injector;
    PlatformPorts platform = makePlatformPorts(needs);
    // A non-empty injectorError means the chosen injector could not be set up, and the run ends
    // with its own exit code.
    if (!platform.injectorError.empty()) {
        printError(platform.injectorError);
        return kExitNoInjector;
    }
    // When the injector does not reach the session, the run still goes on after printing the
    // notice.
    if (platform.injectorReachesSession) {
        std::cerr << "torvane-ctl: injecting keys and clicks through " << platform.injectorName
                  << '\n';
    } else {
        printError(platform.injectorNotice);
    }
    NoWindow window;
    SteadyDeadlineClock clock;
    QuitOnRemoval removal(quit);
    ThreadStepTimer powerTimer;  // the sends after a resume
    DriverRuntime runtime(DriverPorts{window, *platform.pointerSpeed, *platform.injector,
                                      *platform.shell, clock, removal, nullptr, &powerTimer,
                                      platform.threadPriority.get()});
    if (!loadDriverFiles(runtime, files)) return kExitMissingFile;

    AppState& state = runtime.state();
    // Discovery must succeed and leave the write handle open; a mouse that is found but cannot be
    // written to counts as no mouse.
    if (!runtime.discover(*platform.hidBackend) ||
        state.deviceLink.writeHandle.state() != HandleState::Open) {
        std::cerr << utf8FromUtf16(kNoMouseMessage) << '\n';
        return kExitNoMouse;
    }
    // The workers start before the removal and power watches are handed over and before the first
    // apply.
    runtime.startWorkers();
    std::cerr << "torvane-ctl: driver threads: " << describePriority(runtime.workerPriority())
              << '\n';
    runtime.watchRemovals(std::move(platform.removalWatch));
    if (platform.powerWatch) runtime.watchPower(std::move(platform.powerWatch));
    runtime.applier().applyConfiguration();
    std::cerr << "torvane-ctl: driver running with profile " << state.currentConfigIndex.load()
              << "; Ctrl+C ends it\n";
    // A zero count means the mouse has not acknowledged yet, so the user is told which button to
    // press.
    if (state.ackReceived == 0) {
        std::cerr << "torvane-ctl: press mouse button " << state.pendingConfirmButton.load()
                  << " once to start the driver\n";
    }

    // Blocks until a signal or QuitOnRemoval asks to quit. The workers stop first and the power
    // timer next, so only the final driver-off send below can follow.
    quit.waitForQuit();
    runtime.stopWorkers();
    powerTimer.stop();  // no send after a resume from here on
    // A removed mouse cannot take the driver-off report, so it is skipped and the run exits as
    // having no mouse.
    if (removal.removed) {
        printError("the mouse was removed");
        return kExitNoMouse;
    }
    runtime.sender().sendDriverOff();
    return kExitOk;
}

}  // namespace torvane::cli
