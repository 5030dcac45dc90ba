/*
 * Builds the About dialog as one row holding an optional icon, the version line and an OK button,
 * with the row pinned to the top of the box. QtAboutBox::run constructs a fresh dialog on each
 * call and blocks in exec() until OK or closing ends it.
 */
#include "platform/qt/qt_about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kIconSize = 32;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent, const QIcon& icon) : QDialog(parent) {
    setWindowTitle(QString::fromUtf16(kAboutTitle));
    setModal(true);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // With a null icon no label is added, so the row starts with the version line.
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("iconLabel"));
        iconLabel->setPixmap(icon.pixmap(kIconSize, kIconSize));
        row->addWidget(iconLabel, 0, Qt::AlignTop);
    }
    auto* line = new QLabel(QString::fromUtf16(kAboutVersionLine), this);
    line->setObjectName(QStringLiteral("versionLine"));
    // Stretch factor 1 gives the line the row's spare width, which keeps the button at the right
    // edge.
    row->addWidget(line, 1, Qt::AlignVCenter);

    auto* ok = new QPushButton(QString::fromUtf16(kAboutOkText), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    // accept() ends the exec() loop that run() is waiting in.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(row);
    layout->addStretch(1);
    // About the size the box has always had: 235 x 55 dialog units of an 8-point font.
    resize(352, 90);
}

void QtAboutBox::run() {
    // m_owner is a QPointer: if the main window has been deleted, data() is null and the dialog
    // opens without a parent.
    CAboutDlg dialog(m_owner.data(), m_icon);
    dialog.exec();
}

}  // namespace torvane
