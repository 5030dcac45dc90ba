// The advanced page's controls on the offscreen platform, over the committed skin: the lists show
// the macro table (also a hand-made one at the limits), the controls come and go with the page,
// the context menu opens from a right-button release on the window and its commands edit the
// macro, the delay editor takes or discards its text on every path, and the keyboard capture
// passes each key once with the virtual key of its position. Screenshots of the page go to
// render_advanced/ under the build folder.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/app_state.h"
#include "base/user_messages.h"
#include "base/virtual_keys.h"
#include "macro/list_box.h"
#include "macro/macro_file.h"
#include "macro/macro_page.h"
#include "platform/qt/qt_advanced_page.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_image_loader.h"
#include "platform/qt/qt_keyboard_capture.h"
#include "platform/qt/qt_macro_recording.h"
#include "platform/qt/qt_main_window.h"
#include "qt_test_app.h"
#include "support/fakes.h"
#include "ui/main_window/main_window_painter.h"
#include "ui/main_window/window_shape.h"
#include "ui/skin/skin_loader.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::u16string>;
using Kind = KeyMessageKind;
using Captured = QtKeyboardCapture::CapturedKey;

// Linux key codes of the keys the tests press (X11 and Wayland add 8).
constexpr std::uint32_t kKeyEsc = 1, kKeyEnter = 28, kKeyLeftCtrl = 29, kKeyA = 30,
                        kKeyLeftAlt = 56, kKeyF4 = 62, kKeyF10 = 68, kKeyKpEnter = 96,
                        kKeyRightAlt = 100;
constexpr std::uint32_t native(std::uint32_t linuxKeyCode) {
    return linuxKeyCode + 8;
}

// Menu walks by keyboard, from no selection on the first level.
const std::vector<int> kModifyDelay{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return};
const std::vector<int> kAddLeftPressAfter{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right,
                                          Qt::Key_Return};

Macro macroOf(std::u16string_view name, int steps, std::uint16_t firstWait = 30) {
    Macro macro;
    macro.setName(name);
    macro.repeatCount = 1;
    std::vector<MacroEvent> events;
    for (int k = 0; k < steps; ++k) {
        events.push_back(MacroEvent{static_cast<std::uint8_t>('A' + k % 26),
                                    static_cast<std::uint8_t>(1 + k % 2),
                                    static_cast<std::uint16_t>(firstWait + 10 * k)});
    }
    macro.setEvents(events);
    return macro;
}

// Keeps the keys of the key events that reach a widget.
class KeyCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }
    std::vector<int> keys;
};

class AdvancedPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::qtTestApp();
        setProgramDirectory(state, fs::path(TORVANE_SOURCE_DIR));
        ASSERT_TRUE(loadSkin(state, messages));
        images = std::make_unique<QtImageLoader>(state.skinDirectory);
        ASSERT_TRUE(buildWindowShape(state, *images));
        resetToFactory(state.config);
        state.config.pointerSpeed = 10;
        state.currentPage = Page::Advanced;
        QtMainWindow::Handlers handlers;
        handlers.paintFrame = [this](QImage& frame) {
            QtCanvas canvas(frame);
            paintMainWindow(state, *images, canvas);
        };
        mainWindow.setHandlers(std::move(handlers));
        mainWindow.setGeometry(0, 0, state.skinLayout.maskWidth, state.skinLayout.maskHeight);
        mainWindow.show();
        mainWindow.activateWindow();
        ASSERT_TRUE(test::processEventsUntil([&] { return mainWindow.isActiveWindow(); }));
        outputDir = fs::current_path() / "render_advanced";
        fs::create_directories(outputDir);
    }

    void setMacros(const std::vector<Macro>& macros, int current) {
        state.macroTable.edit([&](MacroTable& table) {
            table.count = static_cast<std::int16_t>(macros.size());
            for (std::size_t i = 0; i < macros.size(); ++i) table.macros[i] = macros[i];
        });
        state.currentMacroIndex = current;
    }

    // Enters the page as the window does: the controls, then the name list filled.
    void enterPage() {
        advanced.create();
        page.fillMacroNameList();
    }

    Macro macro(int m) const {
        return state.macroTable.snapshot().macros[static_cast<std::size_t>(m)];
    }

    static Lines lines(const QListWidget* list) {
        Lines result;
        for (int i = 0; i < list->count(); ++i) {
            result.push_back(list->item(i)->text().toStdU16String());
        }
        return result;
    }

    // The screen point at the middle of line `line` of the event list.
    QPoint eventLinePoint(int line) const {
        const QListWidget* list = advanced.macroEventListWidget();
        const QRect rect = list->visualItemRect(list->item(line));
        return list->viewport()->mapToGlobal(rect.center());
    }

    void sendToWindow(QEvent& event) { QApplication::sendEvent(mainWindow.windowHandle(), &event); }

    void rightRelease(QPoint global) {
        const QPointF local = mainWindow.mapFromGlobal(QPointF(global));
        QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        sendToWindow(press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        sendToWindow(release);
    }

    // A right-button release at `global` with `keys` typed into the menu once it is open (none:
    // the menu must stay shut). Returns whether a menu opened; `whileOpen` runs before the keys.
    bool rightClickWithMenu(QPoint global, const std::vector<int>& keys,
                            const std::function<void(QtMenuPopup*)>& whileOpen = nullptr) {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            QtMenuPopup* popup = advanced.contextMenu().openPopup();
            if (popup == nullptr) return;
            opened = true;
            if (whileOpen) whileOpen(popup);
            for (int key : keys) {
                QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(popup, &event);
            }
            if (keys.empty()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(popup, &escape);
            }
        });
        rightRelease(global);
        // The window takes the focus back from the closed menu, as it does on a desktop.
        mainWindow.activateWindow();
        EXPECT_TRUE(test::processEventsUntil([&] { return mainWindow.isActiveWindow(); }));
        return opened;
    }

    void key(QEvent::Type type, int qtKey, std::uint32_t nativeScanCode = 0,
             bool autoRepeat = false) {
        QKeyEvent event(type, qtKey, Qt::NoModifier, nativeScanCode, 0, 0, QString(), autoRepeat);
        sendToWindow(event);
    }

    void save(const QImage& image, const char* name) {
        const fs::path file = outputDir / name;
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
        std::cout << "rendered " << file.string() << "\n";
    }

    // The window as shown: the skin's frame with the controls over it, cut to the window's shape.
    QImage shot(const std::function<void(QPainter&)>& over = nullptr) {
        mainWindow.renderFrame();
        QImage image = mainWindow.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        if (over) {
            QPainter painter(&image);
            over(painter);
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!state.windowShape.contains(x, y)) image.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
        return image;
    }

    AppState state;
    test::FakeMessageBox messages;
    test::FakeWindow window;
    test::FakeFileDialog dialog;
    std::unique_ptr<QtImageLoader> images;
    QtMainWindow mainWindow;
    MacroPage page{state, state, window, messages, dialog};
    QtAdvancedPage advanced{mainWindow, state, window, messages, page};
    fs::path outputDir;
};

TEST_F(AdvancedPageTest, ControlsComeOncePerCreateAndGoInOrder) {
    advanced.create();
    QLineEdit* repeat = advanced.repeatCountWidget();
    QtListWidget* events = advanced.macroEventListWidget();
    ASSERT_NE(repeat, nullptr);
    ASSERT_NE(events, nullptr);
    advanced.create();  // already there: nothing new
    EXPECT_EQ(advanced.repeatCountWidget(), repeat);
    EXPECT_EQ(mainWindow.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_EQ(mainWindow.findChildren<QListWidget*>(Qt::FindDirectChildrenOnly).size(), 2);

    const SkinLayout& skin = state.skinLayout;
    const auto at = [](const Rect& r) { return QRect(r.x, r.y, r.width, r.height); };
    EXPECT_EQ(repeat->geometry(), at(skin.countEditRect));
    EXPECT_EQ(advanced.macroNameWidget()->geometry(), at(skin.nameEditRect));
    EXPECT_EQ(advanced.macroNameListWidget()->geometry(), at(skin.macroListRect));
    EXPECT_EQ(events->geometry(), at(skin.eventListRect));
    EXPECT_EQ(repeat->alignment(), Qt::AlignCenter);
    EXPECT_EQ(events->font().pixelSize(), QtCanvas::windowFont().pixelSize());
    EXPECT_EQ(state.repeatCountEdit != nullptr, true);
    EXPECT_EQ(state.macroEventList != nullptr, true);

    std::vector<QString> gone;
    for (QObject* control : mainWindow.children()) {
        if (!control->isWidgetType()) continue;
        QObject::connect(control, &QObject::destroyed,
                         [&gone, name = control->objectName()] { gone.push_back(name); });
    }
    advanced.destroy();
    EXPECT_EQ(gone, (std::vector<QString>{"repeatCountEdit", "macroNameEdit", "macroNameList",
                                          "macroEventList"}));
    EXPECT_EQ(state.repeatCountEdit, nullptr);
    EXPECT_EQ(state.macroNameEdit, nullptr);
    EXPECT_EQ(state.macroNameList, nullptr);
    EXPECT_EQ(state.macroEventList, nullptr);
    advanced.destroy();  // absent: nothing

    // Back on the page: new windows, the current macro selected and shown again.
    setMacros({macroOf(u"a", 2), macroOf(u"b", 3)}, 1);
    enterPage();
    EXPECT_EQ(advanced.macroNameListWidget()->currentRow(), 1);
    EXPECT_EQ(advanced.macroEventListWidget()->count(), 5);
    EXPECT_EQ(advanced.macroNameWidget()->text(), QString("b"));
}

TEST_F(AdvancedPageTest, ListsShowAHandMadeMacroFileAtItsLimits) {
    // Twelve macros: a name of 20 units with no terminator, one of 19, one with characters
    // outside the BMP, and a last macro of 254 steps; written as a hand-edited Macro.dat.
    std::vector<Macro> macros;
    for (int i = 0; i < kMacroCapacity; ++i) {
        macros.push_back(macroOf(u"m" + std::u16string(1, static_cast<char16_t>(u'A' + i)), 2));
    }
    macros[0].name.fill(u'x');  // no NUL in the 40 bytes
    macros[1].setName(u"nineteen-units-name");
    macros[2].setName(u"宏\U0001F600\U0001D11E");
    macros[11] = macroOf(u"long", kMacroStepLimit);
    test::TempDir dir;
    {
        std::ofstream file(dir / "Macro.dat", std::ios::binary);
        file << "[Macros]\r\nmacroNum=12\r\n";
        for (int i = 0; i < kMacroCapacity; ++i) {
            file << i << '=' << encodeMacroLine(macros[static_cast<std::size_t>(i)]) << "\r\n";
        }
    }
    loadMacroFile(state, dir / "Macro.dat", messages);
    ASSERT_EQ(state.macroTable.count(), 12);
    enterPage();

    const Lines names = lines(advanced.macroNameListWidget());
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[0], std::u16string(20, u'x'));
    EXPECT_EQ(names[1], u"nineteen-units-name");
    EXPECT_EQ(names[2], u"宏\U0001F600\U0001D11E");
    EXPECT_EQ(advanced.macroNameListWidget()->currentRow(), 11);
    const Lines steps = lines(advanced.macroEventListWidget());
    ASSERT_EQ(steps.size(), 2u * kMacroStepLimit - 1);
    EXPECT_EQ(steps[0], u"[↓]A");
    EXPECT_EQ(steps[1], u"    30ms");

    // Selecting the nameless-terminator macro by hand shows it; its name goes into the field.
    QtListWidget* list = advanced.macroNameListWidget();
    list->setCurrentRow(0);
    EXPECT_EQ(state.currentMacroIndex, 0);
    EXPECT_EQ(advanced.macroNameWidget()->text().size(), 20);
    list->setCurrentRow(11);

    // One step more than the limit: "Overflow!!!", and the macro stays as it was.
    EXPECT_TRUE(rightClickWithMenu(eventLinePoint(0), kAddLeftPressAfter));
    EXPECT_EQ(messages.shown, (std::vector<std::u16string>{kOverflowMessage}));
    EXPECT_EQ(macro(11).eventCount, kMacroStepLimit);
    EXPECT_EQ(advanced.macroEventListWidget()->count(), 2 * kMacroStepLimit - 1);

    // A name typed longer than 19 units is cut.
    page.deleteMacro();
    advanced.macroNameWidget()->setText(QString(25, QChar(u'n')));
    page.addMacro();
    EXPECT_EQ(lines(list).back(), std::u16string(19, u'n'));
}

TEST_F(AdvancedPageTest, RightClickOpensTheMenuOverLinesOnlyAndNeverWhileRecording) {
    setMacros({macroOf(u"combo", 3)}, 0);
    enterPage();
    // After the last step: the new step is selected and the list shows it.
    EXPECT_TRUE(rightClickWithMenu(eventLinePoint(4), kAddLeftPressAfter));
    EXPECT_EQ(macro(0).eventCount, 4);
    EXPECT_EQ(macro(0).steps[3], (MacroStep{kCodeLeftButton, kActionPress}));
    EXPECT_EQ(lines(advanced.macroEventListWidget()).back(), u"[↓]Left_Key");
    EXPECT_EQ(advanced.macroEventListWidget()->currentRow(), 6);

    // Below the last line, or outside the list: no menu, but the line is still looked up.
    QtListWidget* events = advanced.macroEventListWidget();
    const QPoint below =
        events->viewport()->mapToGlobal(QPoint(20, events->viewport()->height() - 4));
    EXPECT_FALSE(rightClickWithMenu(below, {}));
    const QPoint outside = mainWindow.mapToGlobal(QPoint(700, 500));
    EXPECT_FALSE(rightClickWithMenu(outside, {}));

    // While recording nothing opens, and the commands do nothing.
    state.recording = true;
    EXPECT_FALSE(rightClickWithMenu(eventLinePoint(0), {}));
    advanced.stepEditor().runCommand(kMacroMenuDeleteStep);
    EXPECT_EQ(macro(0).eventCount, 4);
    state.recording = false;

    // On another page nothing opens either.
    state.currentPage = Page::Main;
    EXPECT_FALSE(rightClickWithMenu(eventLinePoint(0), {}));
}

TEST_F(AdvancedPageTest, DelayEditorTakesOrDiscardsItsTextOnEveryPath) {
    setMacros({macroOf(u"combo", 4)}, 0);  // waits 30, 40, 50 after steps 0..2
    enterPage();
    QtListWidget* events = advanced.macroEventListWidget();
    const auto openOver = [&](int line) {
        EXPECT_TRUE(rightClickWithMenu(eventLinePoint(line), kModifyDelay));
        return advanced.editorWidget();
    };

    // The editor opens over the delay line, two pixels taller each way, its text selected and
    // focused.
    QLineEdit* editor = openOver(1);
    ASSERT_NE(editor, nullptr);
    const QRect line = events->visualItemRect(events->item(1));
    EXPECT_EQ(editor->geometry(), line.adjusted(0, -2, 0, 2));
    EXPECT_EQ(editor->text(), QString("    30ms"));
    EXPECT_EQ(editor->selectedText(), editor->text());
    EXPECT_TRUE(editor->hasFocus());

    // Enter: the key-down never reaches the field, the release takes the text.
    int returns = 0;
    QObject::connect(editor, &QLineEdit::returnPressed, [&returns] { ++returns; });
    editor->setText("250");
    key(QEvent::KeyPress, Qt::Key_Return);
    EXPECT_NE(advanced.editorWidget(), nullptr);
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(advanced.editorWidget(), nullptr);
    EXPECT_EQ(macro(0).delays[0], 250);
    EXPECT_EQ(lines(events)[1], u"    250ms");
    EXPECT_TRUE(events->hasFocus());  // the focus goes back to the list

    // Escape: the text is discarded and the wait stays.
    openOver(3)->setText("999");
    key(QEvent::KeyPress, Qt::Key_Escape);
    key(QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_EQ(advanced.editorWidget(), nullptr);
    EXPECT_EQ(macro(0).delays[1], 40);

    // Focus loss takes it, with a unit.
    openOver(3)->setText("1500ms");
    advanced.macroNameWidget()->setFocus();
    EXPECT_EQ(advanced.editorWidget(), nullptr);
    EXPECT_EQ(macro(0).delays[1], 1500);

    // A scroll by the user takes it; 70000 keeps its low 16 bits.
    openOver(5)->setText("70000");
    events->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(advanced.editorWidget(), nullptr);
    EXPECT_EQ(macro(0).delays[2], 70000 % 65536);

    // A resize takes it.
    openOver(5)->setText("12");
    events->resize(events->width(), events->height() - 1);
    EXPECT_EQ(advanced.editorWidget(), nullptr);
    EXPECT_EQ(macro(0).delays[2], 12);

    // Leaving the page takes it, before the list goes.
    openOver(1)->setText("77");
    advanced.destroy();
    EXPECT_EQ(macro(0).delays[0], 77);

    // On a step line the command opens nothing, and neither does Ctrl+A typed into the list.
    enterPage();
    EXPECT_TRUE(rightClickWithMenu(eventLinePoint(2), kModifyDelay));
    EXPECT_EQ(advanced.editorWidget(), nullptr);
    advanced.macroEventListWidget()->setCurrentRow(1);
    advanced.macroEventListWidget()->setFocus();
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    sendToWindow(ctrlA);
    EXPECT_EQ(advanced.editorWidget(), nullptr);
}

TEST_F(AdvancedPageTest, EscapeEnterAndF10NeverReachTheWindowsFields) {
    enterPage();
    QLineEdit* name = advanced.macroNameWidget();
    name->setFocus();
    int returns = 0;
    QObject::connect(name, &QLineEdit::returnPressed, [&returns] { ++returns; });
    KeyCounter reaching;
    name->installEventFilter(&reaching);
    key(QEvent::KeyPress, Qt::Key_Return);
    key(QEvent::KeyPress, Qt::Key_Enter);
    key(QEvent::KeyPress, Qt::Key_Escape);
    key(QEvent::KeyPress, Qt::Key_F10);
    key(QEvent::KeyRelease, Qt::Key_F10);
    EXPECT_EQ(reaching.keys, std::vector<int>{});
    key(QEvent::KeyRelease, Qt::Key_Return);  // the releases do reach it
    EXPECT_EQ(reaching.keys, std::vector<int>{Qt::Key_Return});
    EXPECT_EQ(returns, 0);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    sendToWindow(typed);
    EXPECT_EQ(name->text(), QString("b"));
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST(AdvancedListNoticeTest, ShowsOverTheEmptyListOnly) {
    test::qtTestApp();
    QWidget parent;
    parent.resize(200, 120);
    QString notice;
    QtListBox list;
    list.setNotice([&notice] { return notice; });
    list.create(parent, Rect{0, 0, 200, 120}, "events");
    parent.show();
    const auto picture = [&] { return list.widget()->grab().toImage(); };
    const QImage plain = picture();
    notice = QtAdvancedPage::grabRefusedNotice();
    EXPECT_NE(picture(), plain);
    list.addLine(u"[↓]A");
    const QImage withLine = picture();
    notice.clear();
    EXPECT_EQ(picture(), withLine);
}

TEST(KeyboardCaptureTest, KeysAreTakenByTheirPosition) {
    struct Case {
        bool press;
        bool autoRepeat;
        std::uint32_t code;
        std::optional<Captured> expected;
    };
    const std::vector<Case> cases{
        {true, false, native(kKeyA), Captured{Kind::KeyDown, 'A'}},
        {true, true, native(kKeyA), Captured{Kind::KeyDown, 'A'}},  // repeats press again
        {false, true, native(kKeyA), std::nullopt},                 // ... and never release
        {false, false, native(kKeyA), Captured{Kind::KeyUp, 'A'}},
        {true, false, native(kKeyEsc), Captured{Kind::KeyDown, kVkEscape}},
        {true, false, native(kKeyKpEnter), Captured{Kind::KeyDown, kVkReturn}},
        {false, false, native(kKeyEnter), Captured{Kind::KeyUp, kVkReturn}},
        {true, false, native(kKeyF10), Captured{Kind::SystemKeyDown, kVkF10}},
        {false, false, native(kKeyF10), Captured{Kind::SystemKeyUp, kVkF10}},
        // Alt+F4 is a system key combination, recorded like any other.
        {true, false, native(kKeyLeftAlt), Captured{Kind::SystemKeyDown, kVkLMenu}},
        {true, false, native(kKeyF4), Captured{Kind::SystemKeyDown, kVkF4}},
        {false, false, native(kKeyF4), Captured{Kind::SystemKeyUp, kVkF4}},
        {false, false, native(kKeyLeftAlt), Captured{Kind::SystemKeyUp, kVkLMenu}},
        {true, false, native(kKeyA), Captured{Kind::KeyDown, 'A'}},
        // With Ctrl down, Alt is no system key (Ctrl+Alt is AltGr).
        {true, false, native(kKeyLeftCtrl), Captured{Kind::KeyDown, kVkLControl}},
        {true, false, native(kKeyRightAlt), Captured{Kind::KeyDown, kVkRMenu}},
        {false, false, native(kKeyRightAlt), Captured{Kind::KeyUp, kVkRMenu}},
        {false, false, native(kKeyLeftCtrl), Captured{Kind::KeyUp, kVkLControl}},
        // No key code, and a code the key table does not know.
        {true, false, 0, std::nullopt},
        {true, false, native(0x2FF), std::nullopt},
    };
    QtKeyboardCapture::HeldKeys held;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(QtKeyboardCapture::translate(c.press, c.autoRepeat, c.code, held), c.expected)
            << "case " << i;
    }
}

TEST_F(AdvancedPageTest, RecordingTakesEachKeyOnceFromTheWindowAndKeepsItFromTheFields) {
    // The program's recorder with its capture; the offscreen platform has no global grab, so the
    // capture takes the window's own keys.
    QtMacroRecording recording(mainWindow, state, window);
    setMacros({macroOf(u"old", 3)}, 0);
    enterPage();
    QLineEdit* name = advanced.macroNameWidget();

    recording.recorder().toggleRecording();
    ASSERT_TRUE(state.recording);
    EXPECT_EQ(recording.capture().status(), QtKeyboardCapture::Status::FocusOnly);
    name->setFocus();
    name->setText("kept");
    // An AZERTY "q" on the key of the US "a", held with one auto-repeat, then Escape and Enter.
    key(QEvent::KeyPress, Qt::Key_Q, native(kKeyA));
    key(QEvent::KeyRelease, Qt::Key_Q, native(kKeyA), true);
    key(QEvent::KeyPress, Qt::Key_Q, native(kKeyA), true);
    key(QEvent::KeyRelease, Qt::Key_Q, native(kKeyA));
    key(QEvent::KeyPress, Qt::Key_Escape, native(kKeyEsc));
    key(QEvent::KeyRelease, Qt::Key_Escape, native(kKeyEsc));
    key(QEvent::KeyPress, Qt::Key_Return, native(kKeyEnter));
    key(QEvent::KeyRelease, Qt::Key_Return, native(kKeyEnter));
    EXPECT_EQ(name->text(), QString("kept"));
    Lines stepLines;
    const Lines shown = lines(advanced.macroEventListWidget());
    for (std::size_t i = 0; i < shown.size(); i += 2) stepLines.push_back(shown[i]);
    EXPECT_EQ(stepLines,
              (Lines{u"[↓]A", u"[↑]A", u"[↓]ESCAPE", u"[↑]ESCAPE", u"[↓]RETURN", u"[↑]RETURN"}));

    recording.recorder().toggleRecording();
    EXPECT_FALSE(state.recording);
    EXPECT_EQ(recording.capture().status(), QtKeyboardCapture::Status::Idle);
    EXPECT_EQ(macro(0).eventCount, 6);
    EXPECT_EQ(macro(0).steps[4], (MacroStep{kVkReturn, kActionPress}));

    // After the recording the keys reach the field again (the record element gave the focus
    // to the event list).
    name->setFocus();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, native(53), 0, 0, "x");
    sendToWindow(typed);
    EXPECT_EQ(name->text(), QString("keptx"));
}

TEST_F(AdvancedPageTest, ScreenshotsOfThePageTheMenuAndTheEditor) {
    Macro combo;
    combo.setName(u"一键连招");
    combo.repeatEnabled = 1;
    combo.repeatCount = 5;
    combo.setEvents(std::vector<MacroEvent>{{kVkLControl, 1, 40},
                                            {'Q', 1, 60},
                                            {'Q', 2, 35},
                                            {kVkLControl, 2, 120},
                                            {kCodeLeftButton, 1, 30},
                                            {kCodeLeftButton, 2, 30}});
    setMacros({macroOf(u"连发射击", 4), macroOf(u"一键换弹", 2), combo}, 2);
    enterPage();
    advanced.macroEventListWidget()->setCurrentRow(2);
    QCoreApplication::processEvents();
    save(shot(), "advanced_macro.png");

    // The menu open over a delay line, down to "选项后添加" > "左键" > "按下".
    const std::vector<int> closeAll{Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Escape};
    rightClickWithMenu(eventLinePoint(3), closeAll, [&](QtMenuPopup* popup) {
        for (int level = 0; level < 3; ++level) {
            QMouseEvent move(
                QEvent::MouseMove,
                popup->mapFromGlobal(QPointF(popup->itemGeometry(level, level == 0).center())),
                QPointF(popup->itemGeometry(level, level == 0).center()), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(popup, &move);
        }
        QImage image = shot([&](QPainter& painter) {
            for (int level = 0; level < popup->levelCount(); ++level) {
                painter.drawPixmap(
                    popup->levelGeometry(level).topLeft() - mainWindow.mapToGlobal(QPoint(0, 0)),
                    popup->levelWindow(level)->grab());
            }
        });
        save(image, "advanced_context_menu.png");
    });

    // The delay editor over line 3, its text selected.
    EXPECT_TRUE(rightClickWithMenu(eventLinePoint(3), kModifyDelay));
    ASSERT_NE(advanced.editorWidget(), nullptr);
    QCoreApplication::processEvents();
    save(shot(), "advanced_editor.png");
    key(QEvent::KeyRelease, Qt::Key_Escape);
}

}  // namespace
}  // namespace torvane
