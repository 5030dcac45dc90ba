#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "macro/editable_list_box.h"
#include "macro/macro_step_editor.h"
#include "platform/qt/qt_edit_box.h"
#include "platform/qt/qt_edit_helper.h"
#include "platform/qt/qt_list_box.h"
#include "platform/qt/qt_owner_drawn_menu.h"
#include "ui/main_window/advanced_page_controls.h"

namespace torvane {

class AppWindow;
class MacroPage;
class MessageBox;
class QtKeyboardCapture;
struct WindowState;

// What the user touches on the advanced page besides the skin's elements: the four controls
// (repeatCountEdit 10004, macroNameEdit 10000, macroNameList 10001, macroEventList 10002) at the
// skin's rectangles in the skin's colours, the event list's in-place delay editor (CEditHelper),
// its context menu "MENU_CN" with the step editor behind it, and the window's key filter.
//
// The control objects live as long as this object; their windows exist from create() to
// destroy() (AdvancedPageControls), which also point and clear MacroState's control pointers.
// A selection in the name list by the user calls MacroPage::selectMacro; the end of an in-place
// edit calls MacroStepEditor::applyEditedDelay. The delay editor opens only through the menu's
// "修改延迟": a character typed into the event list (Ctrl+A gives code 1) opens nothing, since
// its edit would be stored as the wait of the line last right-clicked. Leaving the page takes
// an open editor's text before the list goes.
//
// The window's filter (every event of the main window before it is handled): a right-button
// release while the advanced page is shown goes to MacroStepEditor::onRightButtonUp, which opens
// the context menu over the event list unless a recording runs; a key-down of Escape or Enter and
// every key event of F10 are consumed, so none of them closes or confirms anything.
//
// With `capture`, an empty event list says so while a recording runs whose keyboard grab was
// refused (it records no step). UI thread only.
class QtAdvancedPage : public QObject, public AdvancedPageControls {
    Q_OBJECT
  public:
    // The text over the empty event list while a recording gets no key.
    static QString grabRefusedNotice();

    // `mainWindow`, `state`, `window`, `messageBox`, `page` and `capture` outlive this object.
    // The skin's rectangles are read from state.skinLayout on each create().
    QtAdvancedPage(QWidget& mainWindow, WindowState& state, AppWindow& window,
                   MessageBox& messageBox, MacroPage& page,
                   const QtKeyboardCapture* capture = nullptr);
    ~QtAdvancedPage() override;
    QtAdvancedPage(const QtAdvancedPage&) = delete;
    QtAdvancedPage& operator=(const QtAdvancedPage&) = delete;

    void create() override;
    void destroy() override;

    MacroStepEditor& stepEditor() { return m_stepEditor; }
    CEditableListBox& editableEventList() { return m_editable; }
    QtOwnerDrawnMenu& contextMenu() { return m_menu; }

    // The control windows while they exist (null otherwise), for tests and screenshots.
    QLineEdit* repeatCountWidget() const { return m_repeatCount.widget(); }
    QLineEdit* macroNameWidget() const { return m_macroName.widget(); }
    QtListWidget* macroNameListWidget() const { return m_nameList.widget(); }
    QtListWidget* macroEventListWidget() const { return m_eventList.widget(); }
    QLineEdit* editorWidget() const { return m_editor.widget(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> m_mainWindow;
    WindowState& m_state;
    MacroPage& m_page;
    const QtKeyboardCapture* m_capture;

    QtEditBox m_repeatCount;
    QtEditBox m_macroName;
    QtListBox m_nameList;
    QtListBox m_eventList;
    QtEditHelper m_editor{m_eventList, m_editable};
    CEditableListBox m_editable;
    QtOwnerDrawnMenu m_menu;
    MacroStepEditor m_stepEditor;
};

}  // namespace torvane
