/*
 * Turns scenario commands into presses and releases of the virtual mouse and, in virtual time,
 * drives the driver's listener and engine by hand. perform parses the verb and its one number
 * argument. press takes a snapshot of the mouse state before pressing, to tell whether a
 * confirmation is due. readReports runs the listener over the mouse's pending reports after every
 * press or release, and settle lets the engine run passes until it stops.
 */
#include "app/virtual_mouse_commands.h"

#include "app/driver_runtime.h"
#include "app/repaint_waiter.h"
#include "device/virtual_mouse.h"
#include "profile/button_function.h"

namespace torvane {

CommandResult VirtualMouseCommands::perform(const std::string& verb,
                                            std::istringstream& arguments) {
    const NumberArgument argument = readNumberArgument(arguments);
    // A release with a number does not match here and falls through to the press test, so "release
    // 3" gives unknown rather than invalid.
    if (verb == "release" && !argument.number && !argument.extra) {
        m_mouse.release();
        readReports();
        return CommandResult::done();
    }
    if (verb != "press") return CommandResult::unknown();
    // The range is checked before the cast, so 256 is refused instead of wrapping to button 0.
    if (!argument.number || argument.extra || *argument.number < 0 || *argument.number > 255) {
        return CommandResult::invalid("press needs a hardware button number 0..255");
    }
    press(static_cast<std::uint8_t>(*argument.number));
    return CommandResult::done();
}

void VirtualMouseCommands::press(std::uint8_t button) {
    // The state is read before the press, because the press itself may change whether a
    // confirmation is awaited.
    const VirtualMouse::State before = m_mouse.state();
    const bool confirms = before.awaitingConfirmPress && !before.driverOff &&
                          before.deviceCode[button] == kReportToHostDeviceCode;
    m_mouse.press(button);
    readReports();
    if (!confirms) return;
    const DriverSignals& signals = m_runtime.state();
    // In virtual time readReports has already let the listener take the acknowledgement, so it is
    // checked at once; when it never arrives nothing is printed.
    const bool confirmed =
        m_time == Time::Virtual
            ? signals.ackReceived == 1
            : m_window.waitFor([&] { return signals.ackReceived == 1; }, kConfirmationTimeout);
    if (confirmed) m_print("confirmed");
}

void VirtualMouseCommands::settle(std::stop_token stop) {
    if (m_time != Time::Virtual) return;
    // Passes repeat until pass returns false, which it may also do once stop is requested.
    while (m_runtime.engine().pass(stop)) {
    }
}

void VirtualMouseCommands::readReports() {
    if (m_time != Time::Virtual) return;
    // Stops as soon as the mouse holds no more reports or a listener pass returns false.
    while (m_mouse.pendingInputReports() > 0 && m_runtime.listener().pass()) {
    }
}

}  // namespace torvane
