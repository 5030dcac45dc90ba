/*
 * Assembles the driver from its ports. The constructor builds the members in their declared order
 * and puts a resume handler, when there is a power timer, between removal notices and the removal
 * handler. startWorkers and stopWorkers start and end the threads. discover remembers the backend,
 * so rediscover can reopen the mouse later.
 */
#include "app/driver_runtime.h"

#include <algorithm>

#include "app/null_ports.h"
#include "app/power_watch.h"
#include "device/mouse_discovery.h"
#include "device/removal_watch.h"
#include "ui/animation/confirm_blink_machine.h"

namespace torvane {

namespace {
// Without a blink timer, a blink that does nothing is used, so m_blink is never null and the
// applier can take *m_blink.
std::unique_ptr<ConfirmBlink> makeBlink(AppState& state, const DriverPorts& ports) {
    if (ports.blinkTimer == nullptr) return std::make_unique<NoBlink>();
    return std::make_unique<ConfirmBlinkMachine>(state, ports.window, *ports.blinkTimer);
}

std::unique_ptr<ResumeHandler> makeResume(const DriverPorts& ports) {
    if (ports.powerTimer == nullptr) return nullptr;
    return std::make_unique<ResumeHandler>(*ports.powerTimer, ports.removalHandler);
}
}  // namespace

// m_blink must exist before m_applier binds *m_blink, and m_resume before m_removalMonitor chooses
// its handler. The member order in the header gives both.
DriverRuntime::DriverRuntime(const DriverPorts& ports)
    : m_blink(makeBlink(m_state, ports)),
      m_applier(m_state, m_profiles, m_sender, ports.pointerSpeed, ports.window, *m_blink),
      m_resume(makeResume(ports)),
      m_removalMonitor(m_state.deviceLink, m_resume ? *m_resume : ports.removalHandler),
      m_engine(engineSharedOf(m_state), m_profiles, ports.window, m_engineDevice, ports.injector,
               ports.shell, ports.clock),
      m_listener(m_state, m_state.deviceLink, m_state.config.macroRepeatWhileHeld, ports.window,
                 &m_removalMonitor) {
    // On resume the handler gets two actions: re-send the profile through the applier, and look
    // for the mouse again.
    if (m_resume) {
        m_resume->setActions(
            {[this] { m_applier.applyConfiguration(); }, [this] { return rediscover(); }});
    }
    m_engine.setThreadPriority(ports.workerPriority);
    m_listener.setThreadPriority(ports.workerPriority);
}

DriverRuntime::~DriverRuntime() {
    stopWorkers();
}

void DriverRuntime::startWorkers() {
    m_listener.start();
    m_engine.start();
    m_blink->start();
}

PriorityGrant DriverRuntime::workerPriority() const {
    return std::min(m_listener.priorityGrant(), m_engine.priorityGrant());
}

void DriverRuntime::stopWorkers() {
    // The resume handler drops its pointer to the power watch before the watch is destroyed, so it
    // never holds a pointer to a destroyed watch.
    m_removalWatch.reset();
    m_engine.stop();
    m_listener.stop();
    // No removal can come now to ask the power watch.
    if (m_resume) m_resume->setWatch(nullptr);
    m_powerWatch.reset();
}

bool DriverRuntime::discover(HidBackend& backend) {
    m_backend = &backend;
    return discoverMouse(m_state.deviceLink, backend);
}

bool DriverRuntime::rediscover() {
    // rediscover() returns false when discover() never ran. Otherwise both handles are reset
    // before discoverMouse reopens them inside the monitor's rediscover.
    if (m_backend == nullptr) return false;
    return m_removalMonitor.rediscover([this] {
        DeviceLink& link = m_state.deviceLink;
        link.readHandle.reset();
        link.writeHandle.reset();
        return discoverMouse(link, *m_backend);
    });
}

bool DriverRuntime::watchPower(std::unique_ptr<PowerWatch> watch) {
    if (!m_resume || !watch) return false;
    m_powerWatch = std::move(watch);
    // The watch is kept even when start fails, but only a watch that started is handed to the
    // resume handler.
    if (!m_powerWatch->start(*m_resume)) return false;
    m_resume->setWatch(m_powerWatch.get());
    return true;
}

bool DriverRuntime::watchRemovals(std::unique_ptr<RemovalWatch> watch) {
    if (!watch) return false;
    m_removalWatch = std::move(watch);
    // Each notice passes the removed device's path to the monitor. The result is the watch's own
    // start result.
    return m_removalWatch->start(
        [this](const std::string& removedPath) { m_removalMonitor.onRemovalNotice(removedPath); });
}

}  // namespace torvane
