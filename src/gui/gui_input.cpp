/*
 * Wires the main window's paint and mouse events to the core input and its helpers. GuiInput keeps
 * every collaborator in one heap-held Parts struct whose members are built in declaration order,
 * so each one can take references to those declared above it. Parts registers the function picker
 * in the shared AppState for exactly its own lifetime. connect() gives the window lambdas that
 * hold a reference to Parts: paint renders the state into the frame and queues any picker close
 * for after the paint, and the three mouse events go straight to MainWindowInput.
 */
#include "gui/gui_input.h"

#include <QObject>

#include "app/app_state.h"
#include "app/driver_runtime.h"
#include "app/null_ports.h"
#include "app/profile_applier.h"
#include "macro/macro_page.h"
#include "macro/macro_recorder.h"
#include "platform/qt/qt_advanced_page.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_function_picker.h"
#include "platform/qt/qt_macro_recording.h"
#include "platform/qt/qt_warning_dialog.h"
#include "ui/animation/led_preview_machine.h"
#include "ui/main_window/configuration_apply.h"
#include "ui/main_window/macro_page_actions.h"
#include "ui/main_window/main_window_input.h"
#include "ui/main_window/main_window_painter.h"

namespace torvane {

namespace {

// Adapts ProfileApplier to the ConfigurationApply port that MainWindowInput takes, forwarding each
// call unchanged.
class RuntimeApply : public ConfigurationApply {
  public:
    explicit RuntimeApply(ProfileApplier& applier) : m_applier(applier) {}
    void applyConfiguration() override { m_applier.applyConfiguration(); }

  private:
    ProfileApplier& m_applier;
};

}  // namespace

// Member order is construction order, so `apply`, `macroPage`, `recording`, `advancedPage`,
// `actions`, `resetSteps`, `ledPreview`, `picker` and `warning` all exist before `input` receives
// them through MainWindowInputPorts.
struct GuiInput::Parts {
    Parts(DriverRuntime& runtime, QtMainWindow& window, AppWindow& appWindow,
          MessageBox& messageBox, FileDialog& fileDialog, ImageLoader& images, TrayIcon& tray,
          StepTimer& timer)
        : state(runtime.state()),
          window(window),
          images(images),
          apply(runtime.applier()),
          macroPage(state, state, appWindow, messageBox, fileDialog),
          recording(window, state, appWindow),
          advancedPage(window, state, appWindow, messageBox, macroPage, &recording.capture()),
          actions(macroPage, recording.recorder()),
          resetSteps(macroPage, [&runtime] { runtime.applier().applyConfiguration(); }),
          ledPreview(state, appWindow, timer),
          picker(
              PickerContext{state.skinLayout, state.macroTable, images, state.closePickerOnPaint},
              &window),
          warning(state.skinLayout, images, &window),
          input(state, MainWindowInputPorts{.host = window,
                                            .window = appWindow,
                                            .profiles = runtime.profiles(),
                                            .fileDialog = fileDialog,
                                            .apply = apply,
                                            .resetSteps = resetSteps,
                                            .advancedActions = actions,
                                            .advancedControls = advancedPage,
                                            .blink = runtime.blink(),
                                            .ledPreview = ledPreview,
                                            .tray = tray,
                                            .warning = warning}) {
        // Set only after every member is built; the destructor clears it again, so the state,
        // which belongs to the runtime and outlives Parts, never keeps a pointer to a destroyed
        // picker.
        state.picker = &picker;
    }
    ~Parts() { state.picker = nullptr; }

    AppState& state;
    QtMainWindow& window;
    ImageLoader& images;
    RuntimeApply apply;
    MacroPage macroPage;
    // The one recorder with the main window's keyboard capture, for the whole run.
    QtMacroRecording recording;
    // The advanced page's controls, delay editor and context menu.
    QtAdvancedPage advancedPage;
    MacroPageActions actions;
    MacroResetSteps resetSteps;
    // The colour page's LED preview, stepped by the UI thread's timer.
    LedPreviewMachine ledPreview;
    QtFunctionPicker picker;
    QtLeftClickWarning warning;
    MainWindowInput input;
    // Declared last, so it is destroyed first; Qt drops a queued functor whose context object is
    // gone, so a pending afterPaint never runs against parts that are being torn down.
    QObject context;  // queued calls into these parts go with them
};

GuiInput::GuiInput(DriverRuntime& runtime, QtMainWindow& window, AppWindow& appWindow,
                   MessageBox& messageBox, FileDialog& fileDialog, ImageLoader& images,
                   TrayIcon& tray, StepTimer& timer)
    : m_parts(std::make_unique<Parts>(runtime, window, appWindow, messageBox, fileDialog, images,
                                      tray, timer)) {}

GuiInput::~GuiInput() = default;

MainWindowInput& GuiInput::input() {
    return m_parts->input;
}

void GuiInput::connect(QtMainWindow::Handlers& handlers) {
    Parts& parts = *m_parts;
    // The lambdas capture Parts by reference; Parts sits behind a unique_ptr, so its address stays
    // fixed, but the handlers must not be called after this GuiInput is destroyed.
    handlers.paintFrame = [&parts](QImage& frame) {
        QtCanvas canvas(frame);
        PaintView view;
        view.minimised = parts.window.isMinimized();
        view.clientWidth = frame.width();
        view.clientHeight = frame.height();
        const PaintResult result = paintMainWindow(parts.state, parts.images, canvas, view);
        // The picker's windows go after this paint, not from inside it.
        if (result.closePicker) {
            // `result` is captured by value because the paint's local goes away when the handler
            // returns; the queued call then runs from the event loop once painting has finished.
            QMetaObject::invokeMethod(
                &parts.context, [&parts, result] { parts.input.afterPaint(result); },
                Qt::QueuedConnection);
        }
    };
    handlers.mouseMove = [&parts](Point point) { parts.input.mouseMove(point); };
    handlers.leftDown = [&parts](Point point) { parts.input.leftDown(point); };
    handlers.leftUp = [&parts](Point point) { parts.input.leftUp(point); };
}

}  // namespace torvane
