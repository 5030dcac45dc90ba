#pragma once

#include <QDialog>
#include <QIcon>
#include <QPointer>

#include "ui/popups/about_box.h"

namespace torvane {

// The About box: a plain dialog titled "About QVR_GMouse" with the line "QVR_GMouse Version 1.0"
// and an "OK" button that closes it; the application icon stands beside the line when there is
// one. Not skinned. UI thread only.
class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr, const QIcon& icon = QIcon());
};

// Runs CAboutDlg modally over the main window.
class QtAboutBox : public AboutBox {
  public:
    explicit QtAboutBox(QWidget* owner) : m_owner(owner) {}

    // The application icon shown in the box (none by default).
    void setIcon(const QIcon& icon) { m_icon = icon; }
    void run() override;

  private:
    QPointer<QWidget> m_owner;
    QIcon m_icon;
};

}  // namespace torvane
