// The pop-up windows on the offscreen platform: each opens at the given point with its size and
// title and reports the choice made by synthetic clicks and keys. Each is also rendered over the
// page it belongs to, as PNG files under the build folder (render_popups/).

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <iostream>

#include "macro/macro_step_editor.h"
#include "platform/qt/qt_about_dlg.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_function_picker.h"
#include "platform/qt/qt_image_loader.h"
#include "platform/qt/qt_owner_drawn_menu.h"
#include "platform/qt/qt_warning_dialog.h"
#include "qt_test_app.h"
#include "support/fakes.h"
#include "ui/main_window/main_window_painter.h"
#include "ui/main_window/window_shape.h"
#include "ui/popups/menu_resources.h"
#include "ui/skin/skin_loader.h"
#include "ui/window_state.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;

// Delivers a synthetic mouse event synchronously. The held-buttons state is set only for a press,
// so a move or release reports no button down. The local position is the global point mapped into
// the widget.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint global,
               Qt::MouseButton button = Qt::NoButton) {
    ASSERT_NE(widget, nullptr);
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, local, QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Moves to `global`, presses and releases there.
void click(QWidget* widget, QPoint global, Qt::MouseButton button = Qt::LeftButton) {
    // The move comes first, so hover tracking sees the pointer over the target before the press.
    sendMouse(widget, QEvent::MouseMove, global);
    sendMouse(widget, QEvent::MouseButtonPress, global, button);
    sendMouse(widget, QEvent::MouseButtonRelease, global, button);
}

void sendKey(QWidget* widget, int key) {
    // Only a key press is sent, with no release.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QPoint centreOf(const QRect& rect) {
    return rect.center();
}

// Collects every chosen code in order and counts closes. Tests can then tell a choice from a close
// and catch a double report.
class RecordingOwner : public PickerOwner {
  public:
    void functionChosen(std::int32_t code) override { codes.push_back(code); }
    void pickerClosed() override { ++closed; }
    std::vector<std::int32_t> codes;
    int closed = 0;
};

// The committed skin, its macros and a main window that stands at the screen's origin, so that
// client and screen coordinates agree.
class PopupsTest : public ::testing::Test {
  protected:
    // Loads the skin and warning layout from the source tree and builds the window shape. It then
    // sets a known config: pointer speed 10, config index 1 and three macros, so the macro list of
    // the picker has three items.
    void SetUp() override {
        test::qtTestApp();
        setProgramDirectory(state, fs::path(TORVANE_SOURCE_DIR));
        ASSERT_TRUE(loadSkin(state, messages));
        ASSERT_TRUE(loadWarningLayout(state, messages));
        // The loader reads from the skin directory that loadSkin sets, so it must come after it.
        images = std::make_unique<QtImageLoader>(state.skinDirectory);
        ASSERT_TRUE(buildWindowShape(state, *images));
        resetToFactory(state.config);
        state.config.pointerSpeed = 10;
        state.currentConfigIndex = 1;
        // Rerun after the config changes above, so that the DPI elements follow them.
        updateDpiSettingElements(state);
        state.macroTable.edit([](MacroTable& table) {
            table.count = 3;
            table.macros[0].setName(u"连发射击");
            table.macros[1].setName(u"一键换弹");
            table.macros[2].setName(u"Combo 3");
        });
        mainWindow.setGeometry(0, 0, state.skinLayout.maskWidth, state.skinLayout.maskHeight);
        outputDir = fs::current_path() / "render_popups";
        // Rendered PNGs land under the current directory; create_directories does nothing if the
        // folder already exists.
        fs::create_directories(outputDir);
    }

    PickerContext pickerContext() {
        // The picker reaches state.closePickerOnPaint through this context. The second-level test
        // sees the flag set after a choice and then read by paintMainWindow.
        return PickerContext{state.skinLayout, state.macroTable, *images, state.closePickerOnPaint};
    }

    // Where the picker of the function box `element` opens (the main window is at 0, 0).
    QPoint pickerOrigin(int element) const {
        // The box's bottom-left corner: a box at (x, y) with height h opens its picker at (x, y +
        // h).
        const Rect& box = state.skinLayout.mainRects[static_cast<std::size_t>(element)];
        return QPoint(box.x, box.y + box.height);
    }

    QImage page(Page pageShown, std::int32_t hoverMain) {
        // paintMainWindow draws from WindowState, so the page and hovered element are set on the
        // state first.
        state.currentPage = pageShown;
        state.hoverMainElement = hoverMain;
        QImage frame(state.skinLayout.maskWidth, state.skinLayout.maskHeight,
                     QImage::Format_ARGB32);
        {
            // The canvas is scoped so that it is destroyed before frame is returned.
            QtCanvas canvas(frame);
            paintMainWindow(state, *images, canvas);
        }
        return frame;
    }

    // Keeps the pixels of `picture` that belong to `shape` (the others become transparent).
    static QImage shaped(const QImage& picture, const Region& shape) {
        // Converting to ARGB32 gives an alpha channel, so pixels outside the region can be made
        // fully transparent. Each pixel is tested against the region one by one.
        QImage result = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x) {
                if (!shape.contains(x, y)) result.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
        return result;
    }

    void save(const QImage& image, const char* name) {
        const fs::path file = outputDir / name;
        // The test fails if the PNG cannot be written; the path is printed so the picture can be
        // found.
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
        std::cout << "rendered " << file.string() << "\n";
    }

    WindowState state;
    test::FakeMessageBox messages;
    std::unique_ptr<QtImageLoader> images;
    QWidget mainWindow;
    fs::path outputDir;
};

TEST_F(PopupsTest, PickerOpensBelowTheBoxAndReportsAFirstLevelChoice) {
    QtFunctionPicker picker(pickerContext(), &mainWindow);
    RecordingOwner owner;
    const QPoint origin = pickerOrigin(19);
    picker.open(Point{origin.x(), origin.y()}, owner);
    QtSkinnedPopup* first = picker.firstLevelWindow();
    ASSERT_NE(first, nullptr);
    // 160 px wide and 281 px tall, that is ten 28 px rows plus one pixel (10 * 28 + 1). The same n
    // * 28 + 1 rule gives the second-level heights below.
    EXPECT_EQ(first->geometry(), QRect(origin, QSize(160, 281)));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("MainMenuDlg"));
    EXPECT_NE(first->windowType(), Qt::Popup);  // never closes by itself
    // The picker must not take focus, so the main window keeps the keyboard while it is open.
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(first->parentWidget(), &mainWindow);

    // A group row chooses nothing and keeps the picker open.
    click(first, origin + QPoint(20, 6 * 28 + 10));
    EXPECT_TRUE(owner.codes.empty());
    EXPECT_TRUE(picker.isOpen());

    // A first-level choice reports its code and closes straight away. A second-level choice
    // instead waits for the owner's paint.
    click(first, origin + QPoint(20, 2 * 28 + 10));  // row 3
    EXPECT_EQ(owner.codes, std::vector<std::int32_t>{3});
    EXPECT_EQ(owner.closed, 1);
    EXPECT_FALSE(picker.isOpen());
    EXPECT_EQ(picker.firstLevelWindow(), nullptr);
}

TEST_F(PopupsTest, SecondLevelOpensBesideItsRowAndItsChoiceClosesBothAtThePaint) {
    QtFunctionPicker picker(pickerContext(), &mainWindow);
    RecordingOwner owner;
    const QPoint origin = pickerOrigin(18);
    picker.open(Point{origin.x(), origin.y()}, owner);
    QtSkinnedPopup* first = picker.firstLevelWindow();
    ASSERT_NE(first, nullptr);

    // Hover alone opens the second level. For row 7, the list sits at x + 160 (the first level's
    // width) and its top is 28 px above the first level's top, not at the row's top (6 * 28). It
    // has nine items: 9 * 28 + 1 = 253 px.
    sendMouse(first, QEvent::MouseMove, origin + QPoint(20, 6 * 28 + 5));  // row 7
    ASSERT_NE(picker.secondLevelWindow(), nullptr);
    EXPECT_EQ(picker.secondLevelWindow()->geometry(),
              QRect(origin + QPoint(160, -28), QSize(168, 9 * 28 + 1)));
    // Moving to another group row replaces the list; row 8's list has six items, 6 * 28 + 1 = 169
    // px.
    sendMouse(first, QEvent::MouseMove, origin + QPoint(20, 7 * 28 + 5));  // row 8
    EXPECT_EQ(picker.secondLevelWindow()->height(), 6 * 28 + 1);
    // Row 9 lists the macros, so its height follows the three set up in SetUp: 3 * 28 + 1 = 85 px.
    // Its top is at 6 * 28 below the origin, not at row 9's top (8 * 28).
    sendMouse(first, QEvent::MouseMove, origin + QPoint(20, 8 * 28 + 5));  // row 9, 3 macros
    QtSkinnedPopup* second = picker.secondLevelWindow();
    ASSERT_NE(second, nullptr);
    const QPoint listOrigin = origin + QPoint(160, 6 * 28);
    EXPECT_EQ(second->geometry(), QRect(listOrigin, QSize(168, 3 * 28 + 1)));
    // The second level is a child of the first level, not of the main window.
    EXPECT_EQ(second->parentWidget(), first);

    // The closing line below the last item chooses nothing.
    click(second, listOrigin + QPoint(30, 3 * 28));
    EXPECT_TRUE(owner.codes.empty());

    // The second item reports code 42, but the close is deferred. Both windows go at once, yet the
    // picker stays open and the owner hears no close until its next paint.
    click(second, listOrigin + QPoint(30, 28 + 10));  // item 2
    EXPECT_EQ(owner.codes, std::vector<std::int32_t>{42});
    EXPECT_TRUE(state.closePickerOnPaint);
    EXPECT_EQ(picker.firstLevelWindow(), nullptr);  // out of sight at once
    EXPECT_EQ(picker.secondLevelWindow(), nullptr);
    EXPECT_TRUE(picker.isOpen());
    EXPECT_EQ(owner.closed, 0);

    // The owner's next paint reports it, and the owner closes the picker.
    QImage frame(8, 8, QImage::Format_RGB32);
    QtCanvas canvas(frame);
    const PaintResult painted = paintMainWindow(state, *images, canvas);
    ASSERT_TRUE(painted.closePicker);
    // The picker does not close itself after a second-level choice. The owner closes it after
    // seeing closePicker, and only then is pickerClosed called.
    picker.close();
    EXPECT_EQ(owner.closed, 1);
    EXPECT_FALSE(picker.isOpen());
}

TEST_F(PopupsTest, PickerWithoutAMaskShowsNothingButStaysClosable) {
    test::TempDir dir;
    fs::create_directories(dir / "skins");
    // The loader points at an empty skins folder, so the picker has no mask picture to shape a
    // window with.
    QtImageLoader empty(dir / "skins");
    QtFunctionPicker picker(
        PickerContext{state.skinLayout, state.macroTable, empty, state.closePickerOnPaint},
        &mainWindow);
    RecordingOwner owner;
    // open still marks the picker open without a window, so close still reports pickerClosed once.
    picker.open(Point{10, 10}, owner);
    EXPECT_TRUE(picker.isOpen());
    EXPECT_EQ(picker.firstLevelWindow(), nullptr);
    picker.close();
    EXPECT_EQ(owner.closed, 1);
    EXPECT_TRUE(owner.codes.empty());
}

TEST_F(PopupsTest, PickerWithItsListRendersOverTheMainPage) {
    QtFunctionPicker picker(pickerContext(), &mainWindow);
    RecordingOwner owner;
    const QPoint origin = pickerOrigin(18);
    picker.open(Point{origin.x(), origin.y()}, owner);
    QtSkinnedPopup* first = picker.firstLevelWindow();
    ASSERT_NE(first, nullptr);
    // y = 9 * 28 + 12 falls in row 10, which opens its own list.
    sendMouse(first, QEvent::MouseMove, origin + QPoint(40, 9 * 28 + 12));  // row 10
    QtSkinnedPopup* second = picker.secondLevelWindow();
    ASSERT_NE(second, nullptr);
    // The pointer hovers the list's third item (2 * 28 + 9) and then presses at y = 66, inside the
    // same item (56 to 84). There is no release, so the picture shows the pressed state and the
    // picker stays as it is.
    sendMouse(second, QEvent::MouseMove, second->geometry().topLeft() + QPoint(40, 2 * 28 + 9));
    sendMouse(second, QEvent::MouseButtonPress, second->geometry().topLeft() + QPoint(40, 66),
              Qt::LeftButton);

    // The main page with element 18 hovered, the box whose picker is open.
    QImage shot = page(Page::Main, 18);
    {
        QPainter painter(&shot);
        // frame() is the popup's own rendered picture. Because the main window is at 0, 0, each
        // popup's geometry is also its place on the page.
        painter.drawImage(first->geometry().topLeft(), first->frame());
        painter.drawImage(second->geometry().topLeft(), second->frame());
    }
    // Pixels outside the window shape are cleared, so the PNG has the window's outline.
    save(shaped(shot, state.windowShape), "pickers.png");
    // The hovered row's caption is red; the pressed item comes from the down picture.
    EXPECT_EQ(picker.menu()->hoveredRow(), 10);
    EXPECT_TRUE(picker.menu()->subPicker()->pressed());
}

TEST_F(PopupsTest, WarningIsModalAtItsPointAndAnswersClicksAndKeys) {
    QtLeftClickWarning warning(state.skinLayout, *images, &mainWindow);
    const QPoint origin = pickerOrigin(17);
    // The warning layout's first three rects are taken as the confirm button, the cancel button
    // and the message area.
    const Rect confirm = state.skinLayout.warningRects[0];
    const Rect cancel = state.skinLayout.warningRects[1];
    const Rect message = state.skinLayout.warningRects[2];
    // Five pixels in from a rect's top-left, in screen coordinates of a dialog opened at origin.
    auto inside = [&](const Rect& r) { return origin + QPoint(r.x + 5, r.y + 5); };

    struct Case {
        const char* name;
        std::function<void(QtWarningDialog*)> act;
        int result;
    };
    // Confirm comes from the confirm button or from Enter. Cancel comes from the cancel button,
    // from Escape or from a close request.
    const Case cases[] = {
        {"confirm button", [&](QtWarningDialog* d) { click(d, inside(confirm)); }, kWarningConfirm},
        {"cancel button", [&](QtWarningDialog* d) { click(d, inside(cancel)); }, kWarningCancel},
        {"message, then Enter",
         [&](QtWarningDialog* d) {
             click(d, inside(message));
             EXPECT_TRUE(d->isVisible());  // a release outside both buttons leaves it open
             sendKey(d, Qt::Key_Return);
         },
         kWarningConfirm},
        {"Escape", [&](QtWarningDialog* d) { sendKey(d, Qt::Key_Escape); }, kWarningCancel},
        {"close request", [&](QtWarningDialog* d) { d->close(); }, kWarningCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // seen shows that the timer body ran while the dialog was the active modal widget.
        bool seen = false;
        // askLeftClickWarning blocks in a modal loop. A zero-delay timer therefore queues the
        // checks and actions, and they run inside that loop with the dialog up.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QtWarningDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            // 340 × 176 at the given point. The mask cuts the corners, so pixel (0, 0) is outside
            // it, and nothing is hovered on opening.
            EXPECT_EQ(dialog->geometry(), QRect(origin, QSize(340, 176)));
            EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
            EXPECT_FALSE(dialog->mask().isEmpty());
            EXPECT_FALSE(dialog->mask().contains(QPoint(0, 0)));  // a cut corner
            EXPECT_EQ(dialog->core().hover(), kNoElement);
            c.act(dialog);
        });
        // Blocks until the case's action ends the dialog, then returns the result constant.
        EXPECT_EQ(warning.askLeftClickWarning(Point{origin.x(), origin.y()}), c.result);
        EXPECT_TRUE(seen);
    }
}

TEST_F(PopupsTest, WarningRendersOverTheMainPage) {
    QtWarningDialog dialog(state.skinLayout, *images, &mainWindow);
    const QPoint origin = pickerOrigin(17);
    // place only positions the dialog, with no modal loop, so its frame can be painted straight
    // away.
    ASSERT_TRUE(dialog.place(Point{origin.x(), origin.y()}));
    const Rect confirm = state.skinLayout.warningRects[0];
    // A move 10 px into the confirm rect sets the hover to the confirm element.
    sendMouse(&dialog, QEvent::MouseMove, origin + QPoint(confirm.x + 10, confirm.y + 10));
    EXPECT_EQ(dialog.core().hover(), kWarningConfirm);

    QImage shot = page(Page::Main, 17);
    {
        QPainter painter(&shot);
        // The dialog's frame is cut to its own shape before it is laid on the page. The whole page
        // is then cut to the window shape.
        painter.drawImage(origin, shaped(dialog.frame(), dialog.core().shape()));
    }
    save(shaped(shot, state.windowShape), "warning.png");
}

// The context menu at `at`, walked by `walk` while it is open; returns the command.
std::optional<int> trackWith(QtOwnerDrawnMenu& menu, Point at,
                             const std::function<void(QtMenuPopup*)>& walk) {
    // track runs its own loop until the menu closes. The zero-delay timer fires inside that loop,
    // when the popup exists to be walked.
    QTimer::singleShot(0, [&] {
        QtMenuPopup* popup = menu.openPopup();
        ASSERT_NE(popup, nullptr);
        walk(popup);
    });
    // Returns the chosen command, or nullopt when the menu closes with no choice.
    return menu.track(at);
}

TEST_F(PopupsTest, ContextMenuCascadesAndReportsTheCommand) {
    // BothButtons lets a right-button release choose, which the mouse walk below uses.
    QtOwnerDrawnMenu menu(macroContextMenuDefinition(), QtOwnerDrawnMenu::ChooseWith::BothButtons,
                          &mainWindow);
    const Point at{200, 150};

    // With the mouse: "选项前添加" > "左键" > "释放", chosen by a right-button release.
    auto byMouse = trackWith(menu, at, [](QtMenuPopup* popup) {
        EXPECT_EQ(popup->windowType(), Qt::Popup);
        // Level 0 opens at the given point. It is 88 px wide (9 * 8 + 16) and 80 px tall, four
        // items of 20 px.
        EXPECT_EQ(popup->levelGeometry(0), QRect(200, 150, 9 * 8 + 16, 4 * 20));
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(0, 0)));
        ASSERT_EQ(popup->levelCount(), 2);
        // The submenu opens at x = 200 + 88 = 288, the first level's right edge, level with its
        // item's top at 150.
        EXPECT_EQ(popup->levelGeometry(1), QRect(288, 150, 5 * 8 + 16, 3 * 20));
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(1, 0)));
        ASSERT_EQ(popup->levelCount(), 3);
        // Hovering inside level 2 keeps the selections on the earlier levels, so the whole path
        // stays selected.
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(2, 1)));
        EXPECT_EQ(popup->selectedItem(0), 0);  // the path stays selected
        EXPECT_EQ(popup->selectedItem(2), 1);
        // Back on the first level, another item closes the submenus.
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(0, 2)));
        EXPECT_EQ(popup->levelCount(), 1);
        // The path is walked again, since moving to another first-level item closed the submenus.
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(0, 0)));
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(1, 0)));
        const QPoint release = centreOf(popup->itemGeometry(2, 1));
        sendMouse(popup, QEvent::MouseMove, release);
        // A right-button release on item 1 of level 2 chooses it, giving
        // kMacroMenuInsertBeforeFirst + 1.
        sendMouse(popup, QEvent::MouseButtonRelease, release, Qt::RightButton);
    });
    EXPECT_EQ(byMouse, kMacroMenuInsertBeforeFirst + 1);

    // With the keyboard: Down, Down, Right, Right, Enter gives "选项后添加" > "左键" > "按下".
    auto byKeys = trackWith(menu, at, [](QtMenuPopup* popup) {
        // Down twice lands on the first level's second item. Each Right opens the selected item's
        // submenu with its first item selected, which gives three levels.
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}) {
            sendKey(popup, key);
        }
        EXPECT_EQ(popup->levelCount(), 3);
        sendKey(popup, Qt::Key_Return);
    });
    EXPECT_EQ(byKeys, kMacroMenuInsertAfterFirst);

    // Nothing: a press outside, or Escape on the first level after closing a submenu.
    EXPECT_EQ(trackWith(menu, at,
                        [](QtMenuPopup* popup) {
                            // (20, 20) lies outside the menu at (200, 150), so this press
                            // dismisses the menu with no command.
                            sendMouse(popup, QEvent::MouseButtonPress, QPoint(20, 20),
                                      Qt::LeftButton);
                        }),
              std::nullopt);
    EXPECT_EQ(trackWith(menu, at,
                        [](QtMenuPopup* popup) {
                            sendMouse(popup, QEvent::MouseMove,
                                      centreOf(popup->itemGeometry(0, 1)));
                            // The first Escape only closes the submenu that hovering item 1
                            // opened; the second closes the menu itself.
                            sendKey(popup, Qt::Key_Escape);
                            EXPECT_EQ(popup->levelCount(), 1);
                            sendKey(popup, Qt::Key_Escape);
                        }),
              std::nullopt);
}

TEST_F(PopupsTest, TrayMenuChoosesWithTheLeftButtonOnly) {
    // In LeftButton mode a right release is ignored, so the menu stays up until the left release.
    // The tray menu has no parent widget.
    QtOwnerDrawnMenu tray(trayMenuDefinition(), QtOwnerDrawnMenu::ChooseWith::LeftButton, nullptr);
    auto chosen = trackWith(tray, Point{300, 300}, [](QtMenuPopup* popup) {
        // Two items of 20 px, and 56 + 16 = 72 px wide.
        EXPECT_EQ(popup->levelGeometry(0).size(), QSize(56 + 16, 40));
        const QPoint exit = centreOf(popup->itemGeometry(0, 1));
        sendMouse(popup, QEvent::MouseMove, exit);
        sendMouse(popup, QEvent::MouseButtonRelease, exit, Qt::RightButton);
        EXPECT_TRUE(popup->isVisible());
        sendMouse(popup, QEvent::MouseButtonRelease, exit, Qt::LeftButton);
    });
    // Item 1 of the tray menu yields kTrayCommandExit.
    EXPECT_EQ(chosen, kTrayCommandExit);
}

TEST_F(PopupsTest, MenusRenderOverTheirPlaces) {
    // The context menu over the event list of the advanced page, open down to "按下".
    QtOwnerDrawnMenu context(macroContextMenuDefinition(),
                             QtOwnerDrawnMenu::ChooseWith::BothButtons, &mainWindow);
    const Rect events = state.skinLayout.eventListRect;
    QImage advanced = page(Page::Advanced, kNoElement);
    // The menu opens 40 px and 60 px into the event list. Hovering item 0 on each level opens all
    // three levels before they are grabbed.
    trackWith(context, Point{events.x + 40, events.y + 60}, [&](QtMenuPopup* popup) {
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(0, 0)));
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(1, 0)));
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(2, 0)));
        QPainter painter(&advanced);
        // Each level is its own window, so each one is grabbed and drawn at its place on the page.
        for (int level = 0; level < popup->levelCount(); ++level) {
            painter.drawPixmap(popup->levelGeometry(level).topLeft(),
                               popup->levelWindow(level)->grab());
        }
        // Three Escapes close the three levels one by one, and track ends with no command.
        sendKey(popup, Qt::Key_Escape);
        sendKey(popup, Qt::Key_Escape);
        sendKey(popup, Qt::Key_Escape);
    });
    save(shaped(advanced, state.windowShape), "context_menu.png");

    // The tray menu on a plain desktop, its first item selected.
    QtOwnerDrawnMenu tray(trayMenuDefinition(), QtOwnerDrawnMenu::ChooseWith::LeftButton, nullptr);
    QImage desktop(160, 90, QImage::Format_ARGB32);
    desktop.fill(QColor(0x3a, 0x4a, 0x5c));
    trackWith(tray, Point{40, 20}, [&](QtMenuPopup* popup) {
        sendMouse(popup, QEvent::MouseMove, centreOf(popup->itemGeometry(0, 0)));
        QPainter painter(&desktop);
        // The grab is taken while item 0 is selected, so the picture shows the highlight.
        painter.drawPixmap(popup->levelGeometry(0).topLeft(), popup->grab());
        const QImage menuPixels = popup->grab().toImage();
        // The selected item's gradient: blue at its top line, cyan toward its bottom.
        EXPECT_EQ(menuPixels.pixelColor(5, 1), QColor(0, 0, 255));
        EXPECT_EQ(menuPixels.pixelColor(5, 18), QColor(0, 238, 255));
        EXPECT_EQ(menuPixels.pixelColor(5, 30), QColor(0, 120, 153));
        sendKey(popup, Qt::Key_Escape);
    });
    save(desktop, "tray_menu.png");
}

TEST_F(PopupsTest, AboutBoxShowsTheVersionAndClosesWithOk) {
    QtAboutBox about(&mainWindow);
    QPixmap icon(32, 32);
    icon.fill(QColor(0xff, 0x45, 0x22));
    // With an icon set the box gets an iconLabel; the plain box built below has none.
    about.setIcon(QIcon(icon));
    bool seen = false;
    // run shows the box modally, so the checks are queued with a zero-delay timer and end by
    // clicking OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About QVR_GMouse"));
        auto* line = dialog->findChild<QLabel*>(QStringLiteral("versionLine"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QStringLiteral("QVR_GMouse Version 1.0"));
        EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("iconLabel")), nullptr);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        // The picture is taken before the click on OK closes the dialog.
        save(dialog->grab().toImage(), "about.png");
        ok->click();
    });
    about.run();
    EXPECT_TRUE(seen);

    // Without an icon the box has no place for one.
    CAboutDlg plain;
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("iconLabel")), nullptr);
}

}  // namespace
}  // namespace torvane
