/*
 * Matches removal notices against the mouse's device path and turns a match, or a read that found
 * the device gone, into a call to the handler's mouseRemoved. The path mutex keeps rediscover from
 * changing devicePath while a notice is being compared. m_reported lets only one report through
 * until rediscover finds the mouse again.
 */
#include "device/mouse_removal.h"

#include "device/device_link.h"

namespace torvane {

namespace {
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool isMouseNotification(const DeviceLink& link, const DeviceNotification& notification) {
    if (notification.kind != DeviceNotification::Kind::DeviceInterface) return false;
    const std::string& path = link.devicePath;
    const std::string& removedPath = notification.interfaceName;
    if (path.empty() || path.size() != removedPath.size()) return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (asciiLower(path[i]) != asciiLower(removedPath[i])) return false;
    }
    return true;
}

void MouseRemovalMonitor::onRemovalNotice(const DeviceNotification& notification) {
    std::lock_guard lock(m_pathMutex);
    if (isMouseNotification(m_link, notification)) removed();
}

void MouseRemovalMonitor::onRemovalNotice(std::string_view removedPath) {
    onRemovalNotice(
        DeviceNotification{DeviceNotification::Kind::DeviceInterface, std::string(removedPath)});
}

void MouseRemovalMonitor::onReadDeviceGone() {
    removed();
}

bool MouseRemovalMonitor::rediscover(const std::function<bool()>& discover) {
    std::lock_guard lock(m_pathMutex);
    const bool found = discover();
    if (found) m_reported = false;
    return found;
}

void MouseRemovalMonitor::removed() {
    m_link.devicePresent = false;
    // exchange returns the old flag, so when a notice and a failed read race, only the first calls
    // the handler, while devicePresent is cleared every time.
    if (!m_reported.exchange(true)) m_handler.mouseRemoved();
}

}  // namespace torvane
