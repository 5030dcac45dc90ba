#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>

#include "ui/popups/left_click_warning.h"
#include "ui/popups/warning_dlg.h"

namespace torvane {

// WarningDlg as a frameless modal dialog: the mask's size and shape, painted by the core through
// a QtCanvas, placed with its top-left corner at a screen point. Its result (exec()) is
// kWarningConfirm or kWarningCancel: a click on a button, Enter (confirm), Escape or a close
// request (cancel). UI thread only.
class QtWarningDialog : public QDialog {
    Q_OBJECT
  public:
    QtWarningDialog(const SkinLayout& skin, ImageLoader& images, QWidget* parent);

    // Moves the dialog to `screenOrigin`; false when it has no size and cannot be shown.
    bool place(Point screenOrigin);
    // The frame last drawn (for screenshots and tests).
    const QImage& frame() const { return m_frame; }
    const WarningDlg& core() const { return m_dialog; }

    void accept() override { done(kWarningConfirm); }
    void reject() override { done(kWarningCancel); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void refresh();

    WarningDlg m_dialog;
    QImage m_frame;
};

// The warning question of the main window, asked with QtWarningDialog.
class QtLeftClickWarning : public LeftClickWarning {
  public:
    QtLeftClickWarning(const SkinLayout& skin, ImageLoader& images, QWidget* mainWindow)
        : m_skin(skin), m_images(images), m_mainWindow(mainWindow) {}

    int askLeftClickWarning(Point screenOrigin) override;

  private:
    const SkinLayout& m_skin;
    ImageLoader& m_images;
    QPointer<QWidget> m_mainWindow;
};

}  // namespace torvane
