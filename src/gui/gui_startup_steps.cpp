#include "gui/gui_startup_steps.h"

#include <QSize>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/driver_runtime.h"
#include "base/message_box.h"
#include "macro/macro_file.h"
#include "platform/qt/qt_application_icon.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_region.h"
#include "ui/main_window/window_shape.h"
#include "ui/skin/skin_loader.h"

namespace torvane {

namespace {
// Without a mask picture the window keeps this size, unshaped.
constexpr int kFallbackWidth = 800;
constexpr int kFallbackHeight = 640;
}  // namespace

AppState& GuiStartupSteps::state() {
    return m_runtime.state();
}

void GuiStartupSteps::startWorkers() {
    // The blink ends at its first step: no confirmation is awaited yet.
    m_runtime.startWorkers();
    std::cerr << "torvane-gmouse: driver threads: " << describePriority(m_runtime.workerPriority())
              << '\n';
}

void GuiStartupSteps::extendSystemMenu() {
    // A frameless window has no system menu of its own: QtWindowMenu (owned by the program)
    // gives it one, with the About entry.
}

void GuiStartupSteps::setIconAndTitle() {
    m_window.setWindowIcon(applicationIcon());
    m_window.setWindowTitle(QString::fromStdU16String(kMainWindowTitle));
}

bool GuiStartupSteps::loadSkin() {
    if (!torvane::loadSkin(state(), m_messageBox)) return false;
    // The warning dialog's layout is read later, after the profile; a missing file must still
    // stop the start-up here, before anything is sent to the mouse.
    std::error_code error;
    if (!std::filesystem::exists(state().skinDirectory / skin_file::kWarningLayout, error)) {
        m_messageBox.show(kFileMissingMessage);
        return false;
    }
    return true;
}

void GuiStartupSteps::finishSkinLayout() {
    loadWarningLayout(state(), m_messageBox);
}

void GuiStartupSteps::buildWindowShape() {
    if (!torvane::buildWindowShape(state(), m_images)) {
        m_window.setShape(QSize(kFallbackWidth, kFallbackHeight), QRegion());
        return;
    }
    m_window.setShape(QSize(state().skinLayout.maskWidth, state().skinLayout.maskHeight),
                      toQRegion(state().windowShape));
    m_window.setAdvancedRegion(toQRegion(state().advancedInvalidRegion));
}

void GuiStartupSteps::loadMacros() {
    loadMacroFile(state(), state().macroFilePath, m_messageBox);
}

void GuiStartupSteps::loadMenus() {
    // The owner-drawn menus come with the tray menu and the macro list's context menu.
}

bool GuiStartupSteps::discoverMouse() {
    return m_runtime.discover(m_backend);
}

void GuiStartupSteps::applyConfiguration() {
    m_runtime.applier().applyConfiguration();
}

void GuiStartupSteps::sendDriverOff() {
    m_runtime.sender().sendDriverOff();
}

void GuiStartupSteps::sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace torvane
