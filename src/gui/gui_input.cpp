#include "gui/gui_input.h"

#include <QObject>
#include <chrono>

#include "app/app_state.h"
#include "app/driver_runtime.h"
#include "app/null_ports.h"
#include "app/profile_applier.h"
#include "macro/macro_page.h"
#include "macro/macro_recorder.h"
#include "macro/time_of_day_clock.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_function_picker.h"
#include "platform/qt/qt_warning_dialog.h"
#include "ui/main_window/configuration_apply.h"
#include "ui/main_window/macro_page_actions.h"
#include "ui/main_window/main_window_input.h"
#include "ui/main_window/main_window_painter.h"

namespace torvane {

namespace {

class RuntimeApply : public ConfigurationApply {
  public:
    explicit RuntimeApply(ProfileApplier& applier) : m_applier(applier) {}
    void applyConfiguration() override { m_applier.applyConfiguration(); }

  private:
    ProfileApplier& m_applier;
};

class SystemTimeOfDayClock : public TimeOfDayClock {
  public:
    std::int32_t millisecondOfDay() override {
        using namespace std::chrono;
        const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
        return static_cast<std::int32_t>(sinceEpoch.count() % (24LL * 60 * 60 * 1000));
    }
};

}  // namespace

struct GuiInput::Parts {
    Parts(DriverRuntime& runtime, QtMainWindow& window, AppWindow& appWindow,
          MessageBox& messageBox, FileDialog& fileDialog, ImageLoader& images, TrayIcon& tray)
        : state(runtime.state()),
          window(window),
          images(images),
          apply(runtime.applier()),
          macroPage(state, state, appWindow, messageBox, fileDialog),
          recorder(state, appWindow, keyboardCapture, clock),
          actions(macroPage, recorder),
          resetSteps(macroPage, [&runtime] { runtime.applier().applyConfiguration(); }),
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
                                            .advancedControls = advancedControls,
                                            .blink = runtime.blink(),
                                            .ledPreview = ledPreview,
                                            .tray = tray,
                                            .warning = warning}) {
        state.picker = &picker;
    }
    ~Parts() { state.picker = nullptr; }

    AppState& state;
    QtMainWindow& window;
    ImageLoader& images;
    RuntimeApply apply;
    SystemTimeOfDayClock clock;
    // TO SWAP: the keyboard capture for recording macros (none yet: a recording takes no keys).
    NoKeyboardCapture keyboardCapture;
    MacroPage macroPage;
    MacroRecorder recorder;
    MacroPageActions actions;
    MacroResetSteps resetSteps;
    // TO SWAP: the advanced page's four controls (none yet: the page shows without them).
    NoAdvancedPageControls advancedControls;
    // TO SWAP: the colour page's LED preview (none yet: the swatch stays still).
    NoLedPreview ledPreview;
    QtFunctionPicker picker;
    QtLeftClickWarning warning;
    MainWindowInput input;
    QObject context;  // queued calls into these parts go with them
};

GuiInput::GuiInput(DriverRuntime& runtime, QtMainWindow& window, AppWindow& appWindow,
                   MessageBox& messageBox, FileDialog& fileDialog, ImageLoader& images,
                   TrayIcon& tray)
    : m_parts(std::make_unique<Parts>(runtime, window, appWindow, messageBox, fileDialog, images,
                                      tray)) {}

GuiInput::~GuiInput() = default;

MainWindowInput& GuiInput::input() {
    return m_parts->input;
}

void GuiInput::connect(QtMainWindow::Handlers& handlers) {
    Parts& parts = *m_parts;
    handlers.paintFrame = [&parts](QImage& frame) {
        QtCanvas canvas(frame);
        PaintView view;
        view.minimised = parts.window.isMinimized();
        view.clientWidth = frame.width();
        view.clientHeight = frame.height();
        const PaintResult result = paintMainWindow(parts.state, parts.images, canvas, view);
        // The picker's windows go after this paint, not from inside it.
        if (result.closePicker) {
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
