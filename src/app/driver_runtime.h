#pragma once

#include <memory>

#include "app/app_state.h"
#include "app/applier_engine_device.h"
#include "app/profile_applier.h"
#include "app/resume_handler.h"
#include "device/config_sender.h"
#include "device/device_listener.h"
#include "device/mouse_removal.h"
#include "engine/driver_engine.h"
#include "profile/profile_store.h"

namespace torvane {

class AppWindow;
class ConfirmBlink;
class DeadlineClock;
class HidBackend;
class InputInjector;
class PointerSpeed;
class PowerWatch;
class RemovalWatch;
class Shell;
class StepTimer;
class ThreadPriority;

// What the driver needs from the program around it. All must outlive the runtime.
struct DriverPorts {
    AppWindow& window;                    // repaint requests from any thread
    PointerSpeed& pointerSpeed;           // set by every apply
    InputInjector& injector;              // the engine's key and mouse-button events
    Shell& shell;                         // launches and the lock
    DeadlineClock& clock;                 // the engine's time: real, or virtual for a scenario
    MouseRemovalHandler& removalHandler;  // ends the program when the mouse has gone
    // Runs the confirmation blink; null for a program without a window (no blink then).
    StepTimer* blinkTimer = nullptr;
    // Runs the sends after a resume; null for no handling of sleep and resume (a removal of the
    // mouse then always ends the program).
    StepTimer* powerTimer = nullptr;
    // Raises the listener and the engine (on their own threads, never the UI thread); null
    // leaves them at the priority they start with.
    ThreadPriority* workerPriority = nullptr;
};

// The driver as both programs run it: the process-wide state, the profile store, the sender
// and the applier, the device listener and the driver engine, the confirmation blink and the
// handling of the mouse's removal, built in their order and torn down in reverse (the workers
// and the removal watch stop first).
//
// Threads: built and driven from the UI thread (the main thread of the command line). The
// workers run on their own threads once startWorkers() has run; a virtual-time driver leaves
// them unstarted and calls listener().pass() and engine().pass() on its own thread instead.
class DriverRuntime {
  public:
    explicit DriverRuntime(const DriverPorts& ports);
    ~DriverRuntime();
    DriverRuntime(const DriverRuntime&) = delete;
    DriverRuntime& operator=(const DriverRuntime&) = delete;

    AppState& state() { return m_state; }
    ProfileStore& profiles() { return m_profiles; }
    ConfigSender& sender() { return m_sender; }
    ProfileApplier& applier() { return m_applier; }
    ConfirmBlink& blink() { return *m_blink; }
    MouseRemovalMonitor& removalMonitor() { return m_removalMonitor; }
    DeviceListener& listener() { return m_listener; }
    DriverEngine& engine() { return m_engine; }

    // The start-up's worker step: the listener thread, the engine thread, then the confirmation
    // blink (which ends at once when no confirmation is awaited). Each worker has raised its
    // priority when this returns.
    void startWorkers();
    // The priority the listener and the engine obtained (the lesser of the two), once
    // startWorkers() has run: for the one line a program logs about it.
    PriorityGrant workerPriority() const;
    // Ends the removal watch, the engine (a running macro ends after its current step) and the
    // listener, and waits for them. Nothing runs on the state afterwards.
    void stopWorkers();

    // Finds and opens the mouse through `backend` (which must outlive the runtime); true when it
    // is present (devicePresent).
    bool discover(HidBackend& backend);
    // Passes the watch's removal notices to the removal handling, from now until stopWorkers().
    // Call it once the mouse has been found, so that its path no longer changes. False when the
    // platform gives no notices (a read that fails because the mouse has gone still tells).
    bool watchRemovals(std::unique_ptr<RemovalWatch> watch);
    // Handles the watch's sleep and resume notices (ResumeHandler), from now until
    // stopWorkers(). Call it once the mouse has been found. False without a power timer or when
    // the watch tells nothing.
    bool watchPower(std::unique_ptr<PowerWatch> watch);
    // Looks for the mouse again through the backend discover() used, with fresh handles; true
    // when it is present. The removal of the mouse found is reported again.
    bool rediscover();

  private:
    AppState m_state;
    ProfileStore m_profiles{m_state};
    ConfigSender m_sender{m_state.deviceLink};
    std::unique_ptr<ConfirmBlink> m_blink;
    ProfileApplier m_applier;
    ApplierEngineDevice m_engineDevice{m_applier};
    std::unique_ptr<ResumeHandler> m_resume;  // with a power timer
    MouseRemovalMonitor m_removalMonitor;
    std::unique_ptr<RemovalWatch> m_removalWatch;
    std::unique_ptr<PowerWatch> m_powerWatch;
    HidBackend* m_backend = nullptr;  // the one discover() used
    // Last: their threads stop before anything they use goes away.
    DriverEngine m_engine;
    DeviceListener m_listener;
};

}  // namespace torvane
