/*
 * Carries out the tray reactions through the injected ports. hideToTray and startHidden try to
 * show the icon and otherwise minimise the window. onIconEvent turns trayCallback's reaction into
 * showing the window or tracking the menu, and onCommand handles the menu's two commands.
 * m_iconShown records whether the icon is shown, and m_noticeShown keeps the no-tray notice to at
 * most one showing.
 */
#include "ui/tray/tray_controller.h"

#include "base/message_box.h"
#include "base/user_messages.h"
#include "ui/popups/menu_resources.h"
#include "ui/popups/popup_menu.h"

namespace torvane {

void TrayController::hideToTray() {
    // The area's availability is checked first, so showIcon is only tried when a notification area
    // exists; a failed showIcon falls back just like a missing area.
    if (m_ports.area.available() && m_ports.area.showIcon()) {
        m_iconShown = true;
        m_ports.window.minimise();
        m_ports.window.hide();
        return;
    }
    // Told before minimising, so that the message is not hidden with the window.
    if (!m_noticeShown) {
        m_noticeShown = true;
        m_ports.notice.show(kNoTrayMessage);
    }
    m_ports.window.minimise();
}

void TrayController::startHidden() {
    if (m_ports.area.available() && m_ports.area.showIcon()) {
        m_iconShown = true;
        m_ports.window.hide();
        return;
    }
    m_ports.window.minimise();
}

void TrayController::remove() {
    m_ports.area.removeIcon();
    m_iconShown = false;
}

std::int32_t TrayController::onIconEvent(std::int32_t iconId, TrayMouseEvent event) {
    const TrayCallbackResult result = trayCallback(iconId, event);
    switch (result.reaction) {
        case TrayReaction::ShowWindow:
            // The icon is removed before the window is shown again.
            remove();
            m_ports.window.showRestored();
            break;
        case TrayReaction::OpenMenu: {
            // The cursor position is read before the window comes to the front, and the menu opens
            // at that point.
            const Point cursor = m_ports.area.cursorPosition();
            m_ports.window.bringToForeground();
            if (const auto command = m_ports.menu.track(cursor)) onCommand(*command);
            break;
        }
        case TrayReaction::None:
            break;
    }
    return result.answer;
}

void TrayController::onIconActivated() {
    onIconEvent(kTrayIconId, TrayMouseEvent::LeftDoubleClick);
}

bool TrayController::onCommand(std::int32_t command) {
    if (command == kTrayCommandShow) {
        m_ports.window.showRestored();
        remove();
        return true;
    }
    if (command == kTrayCommandExit) {
        // An unset exit function does nothing, but the command still counts as handled.
        if (m_ports.exit) m_ports.exit();
        return true;
    }
    return false;
}

}  // namespace torvane
