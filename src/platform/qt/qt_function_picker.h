#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/qt/qt_skinned_popup.h"
#include "ui/popups/function_picker.h"
#include "ui/popups/menu_dlg.h"

namespace torvane {

// The function picker as two frameless tool windows: the first level, titled "MainMenuDlg",
// owned by the main window, and the second-level list owned by the first level. Neither takes
// the focus, and neither closes by itself: the owner closes them (FunctionPicker::close). Both
// are painted by CMenuDlg and CSubMenuDlg through a QtCanvas and hand their mouse input to them.
// A picker without a size (no usable mask) counts as open but shows no window. Leaving the list
// with the cursor leaves none of its items marked. UI thread only.
class QtFunctionPicker : public FunctionPicker {
  public:
    QtFunctionPicker(const PickerContext& context, QWidget* mainWindow);
    ~QtFunctionPicker() override;
    QtFunctionPicker(const QtFunctionPicker&) = delete;
    QtFunctionPicker& operator=(const QtFunctionPicker&) = delete;

    void open(Point screenOrigin, PickerOwner& owner) override;
    void close() override;
    bool isOpen() const override { return m_menu != nullptr; }

    // The windows while they are shown (null otherwise), for screenshots and tests.
    QtSkinnedPopup* firstLevelWindow() const;
    QtSkinnedPopup* secondLevelWindow() const;
    // The core picker while open (null otherwise).
    const CMenuDlg* menu() const { return m_menu.get(); }

  private:
    void refreshFirstLevel();
    void showSecondLevel();
    void firstLevelReleased();
    void secondLevelReleased();
    QtSkinnedPopup* makeSecondLevelWindow();

    PickerContext m_context;
    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<CMenuDlg> m_menu;
    PickerOwner* m_owner = nullptr;
    QPointer<QtSkinnedPopup> m_first;
    QPointer<QtSkinnedPopup> m_second;
};

}  // namespace torvane
