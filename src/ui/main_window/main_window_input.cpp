/*
 * Turns the main window's mouse events into edits of WindowState and calls on its ports. A move
 * hit-tests all three layouts and repaints when a hover changes. A press then acts on the hovers
 * found by the last move, not on the press point, with one table per page, while the frame's
 * apply, profile, minimise, tray and reset elements act on release on every page. Page changes
 * destroy or create the advanced controls and start the blink or the LED preview. A function box
 * opens the picker, sometimes after a left-click warning, and the picker reports back through
 * functionChosen and pickerClosed.
 */
#include "ui/main_window/main_window_input.h"

#include <initializer_list>
#include <utility>

#include "base/stored_index.h"
#include "profile/profile_editing.h"
#include "profile/profile_store.h"
#include "ui/animation/confirm_blink.h"
#include "ui/animation/led_preview.h"
#include "ui/main_window/advanced_page_actions.h"
#include "ui/main_window/advanced_page_controls.h"
#include "ui/main_window/configuration_apply.h"
#include "ui/main_window/main_window_host.h"
#include "ui/main_window/main_window_painter.h"
#include "ui/main_window/profile_transfer.h"
#include "ui/popups/left_click_warning.h"
#include "ui/tray/tray_icon.h"
#include "ui/window_state.h"

namespace torvane {

namespace {

namespace me = main_element;
namespace ae = advanced_element;
namespace ce = colour_element;

// The profile that holds what was last sent to the mouse.
constexpr std::int32_t kAppliedProfile = 6;

// Both bounds are inclusive: inRange(23, 17, 23) is true, so the last function box counts.
bool inRange(std::int32_t value, std::int32_t first, std::int32_t last) {
    return value >= first && value <= last;
}

}  // namespace

int MainWindowInput::mouseMove(Point point) {
    const SkinLayout& layout = m_state.skinLayout;
    // Off the main page only elements 0..16, the frame, are tested, so main-page elements cannot
    // be hovered there.
    const int lastMain =
        m_state.currentPage == Page::Main ? me::kLastMainPageElement : me::kLastFrameElement;
    m_state.hoverMainElement = hitTestElements(layout.mainRects, lastMain, point.x, point.y);
    m_state.hoverColourElement =
        hitTestElements(layout.colourRects, ce::kLastHoverElement, point.x, point.y);
    m_state.hoverAdvancedElement =
        hitTestElements(layout.advancedRects, ae::kLastHoverElement, point.x, point.y);

    // Each layout's last seen hover sits in m_lastMain, m_lastColour or m_lastAdvanced. Each
    // layout that changed costs one repaint and one immediate paint, so a move that leaves a main
    // element and enters a colour element returns 2.
    int repaints = 0;
    for (auto [now, last] : {std::pair{m_state.hoverMainElement, &m_lastMain},
                             std::pair{m_state.hoverColourElement, &m_lastColour},
                             std::pair{m_state.hoverAdvancedElement, &m_lastAdvanced}}) {
        if (now == *last) continue;
        ++repaints;
        *last = now;
        // On the advanced page the controls are spared; the hover look is shown at once.
        if (m_state.currentPage == Page::Advanced) {
            m_ports.host.repaintAdvancedRegion();
        } else {
            m_ports.host.repaintAll();
        }
        m_ports.host.paintNow();
    }
    return repaints;
}

void MainWindowInput::leftDown(Point point) {
    // The pressed look starts for any hover on any layout and lasts until leftUp clears
    // elementPressed.
    if (m_state.hoverMainElement != kNoElement || m_state.hoverColourElement != kNoElement ||
        m_state.hoverAdvancedElement != kNoElement) {
        m_state.elementPressed = true;
        m_ports.host.repaintAll();
    }
    switch (m_state.currentPage) {
        case Page::Main:
            pressOnMainPage(point);
            break;
        case Page::Advanced:
            pressOnAdvancedPage(point);
            break;
        case Page::Colour:
            pressOnColourPage(point);
            break;
    }
}

void MainWindowInput::pressOnMainPage(Point point) {
    // Every main-page press closes an open picker first, so pressing another function box reopens
    // it at the new box.
    closePicker();
    const std::int32_t e = m_state.hoverMainElement;
    MouseConfig& config = m_state.config;
    if (e == me::kSaveProfile) {
        // Saves the edited settings under the current profile number without sending them to the
        // mouse.
        m_ports.profiles.saveProfile(m_state.configFilePath, m_state.currentConfigIndex);
        m_ports.host.repaintAll();
    } else if (e == me::kAdvancedTab) {
        goToPage(Page::Advanced);
    } else if (e == me::kColourTab) {
        goToPage(Page::Colour);
    } else if (e == me::kImportProfile) {
        importProfile(m_ports.profiles, m_state, m_ports.fileDialog, m_ports.window);
    } else if (e == me::kExportProfile) {
        exportProfile(m_ports.profiles, m_state, m_ports.fileDialog, m_ports.window);
    } else if (inRange(e, me::kFirstFunctionBox, me::kLastFunctionBox)) {
        chooseFunction(e);
    } else if (inRange(e, me::kFirstDpiStageSwitch, me::kLastDpiStageSwitch)) {
        // Element 29 toggles stage 2 (29 - 27).
        toggleDpiStage(config, e - me::kFirstDpiStageSwitch);
    } else if (inRange(e, me::kFirstWheelChoice, me::kLastWheelChoice)) {
        config.wheelMode = e - me::kFirstWheelChoice;
    } else if (inRange(e, me::kFirstDpiStageChoice, me::kLastDpiStageChoice)) {
        chooseActiveDpiStage(config, e - me::kFirstDpiStageChoice);
    } else if (inRange(e, me::kFirstDpiValueStop, me::kLastDpiValueStop)) {
        // A value stop sets the stored value and moves that stage's knob.
        setDpiValue(e);
    } else if (e == kNoElement) {
        // Only empty space starts a drag, because caption-only elements have numbers other than
        // kNoElement.
        m_ports.host.startDrag(point);
    }
    // Elements 2..8, 12, 13 and 16 act on release; captions do nothing.
}

void MainWindowInput::pressOnAdvancedPage(Point point) {
    const std::int32_t e = m_state.hoverMainElement;
    // The frame tabs are checked before the advanced layout, so a tab wins over an advanced
    // element hovered at the same point.
    if (e == me::kMainTab) return goToPage(Page::Main);
    if (e == me::kColourTab) return goToPage(Page::Colour);
    AdvancedPageActions& actions = m_ports.advancedActions;
    MouseConfig& config = m_state.config;
    switch (const std::int32_t a = m_state.hoverAdvancedElement) {
        case ae::kImportMacros:
            return actions.importMacroFile();
        case ae::kExportMacros:
            return actions.exportMacroFile();
        case ae::kAddMacro:
            return actions.addMacro();
        case ae::kDeleteMacro:
            return actions.deleteMacro();
        case ae::kRecord:
            return actions.toggleRecording();
        case ae::kSaveRepeatCount:
            return actions.applyRepeatAndSave();
        case ae::kRepeatSwitch:
            return actions.toggleRepeat();
        case ae::kRepeatWhileHeld:
            // The value is treated as a 0/1 flag, so any nonzero value becomes 0.
            config.macroRepeatWhileHeld = config.macroRepeatWhileHeld == 0 ? 1 : 0;
            return;
        case kNoElement:
            // A drag needs the frame to be unhovered too, so a press on a release-acting frame
            // element like apply reaches leftUp instead.
            if (e == kNoElement) m_ports.host.startDrag(point);
            return;
        default:
            // The element number is the pointer speed itself.
            if (inRange(a, ae::kFirstPointerSpeedChoice, ae::kLastPointerSpeedChoice)) {
                // Element 11, the hover-only one, also lands in this branch and changes nothing.
                config.pointerSpeed = static_cast<std::uint8_t>(a);
            }
            return;
    }
}

void MainWindowInput::pressOnColourPage(Point point) {
    const std::int32_t e = m_state.hoverMainElement;
    if (e == me::kMainTab) return goToPage(Page::Main);
    if (e == me::kAdvancedTab) return goToPage(Page::Advanced);
    const std::int32_t c = m_state.hoverColourElement;
    if (inRange(c, ce::kFirstLedModeChoice, ce::kLastLedModeChoice)) {
        // This stores the mode in the profile only; the swatch follows appliedLedMode, not this
        // field.
        m_state.config.ledMode = static_cast<std::uint8_t>(c);
    } else if (c == kNoElement && e == kNoElement) {
        m_ports.host.startDrag(point);
    }
}

void MainWindowInput::leftUp(Point) {
    // The pressed look ends on every release, even one that began on no element.
    m_state.elementPressed = false;
    m_ports.host.repaintAll();
    // The frame acts on every page, whatever element the press started on.
    const std::int32_t e = m_state.hoverMainElement;
    if (e == me::kSaveDpiAndHide) {
        saveDpiLevelAndHide();
    } else if (e == me::kApply) {
        m_ports.apply.applyConfiguration();
    } else if (inRange(e, me::kFirstProfileSelector, me::kLastProfileSelector)) {
        // Element 6 selects profile 3 (6 - 3).
        selectProfile(e - me::kProfileSelectorOffset);
    } else if (e == me::kMinimise) {
        // The hover is cleared before the window goes, so no element counts as hovered when it
        // comes back.
        m_state.hoverMainElement = kNoElement;
        m_ports.host.minimise();
    } else if (e == me::kHideToTray) {
        m_state.hoverMainElement = kNoElement;
        m_ports.tray.hideToTray();
    } else if (e == me::kRestoreDefaults) {
        // Resets all profiles from the factory file; resetSteps carries the macro and apply parts
        // of the reset.
        m_ports.profiles.resetAllProfiles(m_state.configFilePath, m_state.factoryConfigFilePath,
                                          m_ports.resetSteps);
        m_ports.host.repaintAll();
    }
}

void MainWindowInput::saveDpiLevelAndHide() {
    // Edits not applied are dropped; the active DPI stage is kept.
    m_state.hoverMainElement = kNoElement;
    // Order matters: the active stage is written into profile 6 before profile 6 is reloaded, so
    // the reload keeps it.
    m_ports.profiles.writeDpiLevel(m_state.configFilePath, kAppliedProfile);
    m_ports.profiles.loadProfile(m_state.configFilePath, kAppliedProfile, false);
    m_ports.tray.hideToTray();
    m_ports.host.repaintAll();
}

void MainWindowInput::selectProfile(std::int32_t number) {
    // Loaded only; nothing is sent until the user applies.
    m_state.currentConfigIndex = number;
    m_ports.profiles.loadProfile(m_state.configFilePath, number, false);
    m_ports.host.repaintAll();
}

// A paint can ask for the picker to close; the close happens here, after the paint.
void MainWindowInput::afterPaint(const PaintResult& result) {
    if (result.closePicker) closePicker();
}

void MainWindowInput::goToPage(Page page) {
    const Page from = m_state.currentPage;
    // Returning early for the page already shown keeps a repeated tab press from rebuilding the
    // controls or restarting an animation.
    if (from == page) return;
    closePicker();
    m_state.currentPage = page;
    // The advanced controls exist only while their page is shown.
    if (from == Page::Advanced) m_ports.advancedControls.destroy();
    switch (page) {
        case Page::Main:
            if (m_state.blinkThreadActive == 0) m_ports.blink.start();
            m_ports.host.repaintAll();
            break;
        case Page::Colour:
            // The preview ends itself one step after the colour page is left, so returning later
            // restarts it; returning sooner finds it still running.
            if (!m_state.ledPreviewActive) m_ports.ledPreview.start();
            m_ports.host.repaintAll();
            break;
        case Page::Advanced:
            // Only the advanced region is repainted, sparing the control windows, and the controls
            // are made before fillMacroNameList, which fills them.
            m_ports.host.repaintAdvancedRegion();
            m_ports.advancedControls.create();
            m_ports.host.paintNow();
            m_ports.advancedActions.fillMacroNameList();
            m_ports.host.paintNow();
            break;
    }
}

void MainWindowInput::closePicker() {
    // pickerOpen is cleared even when there is no picker or it was already closed.
    if (m_state.picker != nullptr && m_state.picker->isOpen()) m_state.picker->close();
    m_state.pickerOpen = false;
}

void MainWindowInput::chooseFunction(std::int32_t element) {
    // When storedIndex yields no index for the skin's rect array, the press is ignored.
    const auto index = storedIndex(element, m_state.skinLayout.mainRects.size());
    if (!index) return;
    // Box 17 is slot 1 and box 23 is slot 7.
    const int slot = element - me::kFunctionBoxOffset;
    m_state.selectedButtonElement = element;
    const SkinRect& box = m_state.skinLayout.mainRects[*index];
    const Point window = m_ports.host.screenPosition();
    // The picker opens just below the box: a window at (100,50) with a box at (20,30) and height
    // 15 gives (120,95).
    m_state.pickerOrigin = Point{window.x + box.x, window.y + box.y + box.height};

    // Whenever this slot may be the last one with the left click, the user is asked first.
    if (!otherSlotHasLeftClick(m_state.config, slot)) {
        const int answer = m_ports.warning.askLeftClickWarning(m_state.pickerOrigin);
        // The modal question took the release: the box is no longer held down.
        m_state.elementPressed = false;
        m_ports.host.repaintAll();
        if (answer == kWarningCancel) return;
    }
    // With no picker the slot stays selected, and the warning may already have been shown.
    if (m_state.picker == nullptr) return;
    m_state.picker->open(m_state.pickerOrigin, *this);
    m_state.pickerOpen = true;
}

void MainWindowInput::setDpiValue(std::int32_t element) {
    // Element 52 is stage 1 with value index 2, from (52-45)/5 and (52-45)%5.
    const int stage = me::dpiStageOfValueStop(element);
    const auto index = storedIndex(stage, m_state.config.dpiSetting.size());
    if (!index) return;
    m_state.config.dpiSetting[*index] = static_cast<std::uint8_t>(me::dpiValueOfValueStop(element));
    // Storing the element moves the drawn knob along with the value.
    m_state.dpiSettingElement[*index] = element;
}

void MainWindowInput::functionChosen(std::int32_t code) {
    const std::int32_t slot = m_state.selectedButtonElement - me::kFunctionBoxOffset;
    const auto index = storedIndex(slot, m_state.config.buttonFunction.size());
    // The slot comes from selectedButtonElement, set by chooseFunction, and slot 0 is refused
    // although index 0 exists.
    if (!index || slot < 1) return;
    m_state.config.buttonFunction[*index] = code;
    // The left-click check runs only after the new code is stored, so it sees the new assignment.
    ensureLeftClickAfterAssignment(m_state.config, slot);
    m_ports.host.repaintAll();
}

void MainWindowInput::pickerClosed() {
    // Only the flag is cleared, and WindowState::picker is left as it is.
    m_state.pickerOpen = false;
}

}  // namespace torvane
