/*
 * Builds the main window's input handler with the rig itself and its fakes as every port, and
 * records host, picker, warning and advanced-page calls in one log. The initialiser of input calls
 * ports() while the rig is being built, so only bases and members declared before input may be
 * handed out; input is declared last.
 */
#include "support/main_window_input_rig.h"

#include <algorithm>

namespace torvane::test {

MainWindowInputRig::MainWindowInputRig() : input(state, ports()) {
    // This runs after input and profiles are constructed, so their constructors see the state
    // before the program directory is set.
    setProgramDirectory(state, dir.path());
    state.picker = this;
}

MainWindowInputPorts MainWindowInputRig::ports() {
    return MainWindowInputPorts{.host = *this,
                                .window = window,
                                .profiles = profiles,
                                .fileDialog = fileDialog,
                                .apply = *this,
                                .resetSteps = resetSteps,
                                .advancedActions = *this,
                                .advancedControls = *this,
                                .blink = blink,
                                .ledPreview = ledPreview,
                                .tray = tray,
                                .warning = *this};
}

void MainWindowInputRig::click(Point point) {
    pressAndRelease(point, point);
}

void MainWindowInputRig::pressAndRelease(Point from, Point to) {
    // Input sees a move before the press and another before the release, as a real mouse produces;
    // with from equal to to, as in click, both moves go to the same point.
    input.mouseMove(from);
    input.leftDown(from);
    input.mouseMove(to);
    input.leftUp(to);
}

int MainWindowInputRig::count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

void MainWindowInputRig::open(Point screenOrigin, PickerOwner& owner) {
    // Opening while already open closes the previous picker first, so the old owner gets
    // pickerClosed before the new owner is stored.
    close();
    m_owner = &owner;
    log.push_back("picker.open " + std::to_string(screenOrigin.x) + "," +
                  std::to_string(screenOrigin.y));
}

void MainWindowInputRig::close() {
    if (m_owner == nullptr) return;
    // m_owner is cleared before pickerClosed, so an owner that reopens or closes the picker from
    // the callback sees it already closed and is not told twice.
    PickerOwner* owner = m_owner;
    m_owner = nullptr;
    log.push_back("picker.close");
    owner->pickerClosed();
}

int MainWindowInputRig::askLeftClickWarning(Point screenOrigin) {
    log.push_back("warning " + std::to_string(screenOrigin.x) + "," +
                  std::to_string(screenOrigin.y));
    // The answer is whatever the test set beforehand, kWarningConfirm by default.
    return warningAnswer;
}

}  // namespace torvane::test
