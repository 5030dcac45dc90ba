/*
 * Turns a file failure into text and shows it in the message box, at once on the UI thread and
 * through a queued call from any other thread.
 */
#include "platform/qt/qt_file_error_notice.h"

#include <QCoreApplication>
#include <QThread>

#include "base/file_status.h"
#include "base/message_box.h"

namespace torvane {

void QtFileErrorNotice::fileFailed(const FileStatus& status) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    const std::u16string text = fileErrorText(status);
    if (QThread::currentThread() == application->thread()) {
        m_messageBox.show(text);
        return;
    }
    // The lambda holds its own copy of the text, so it stays valid after this call returns.
    QMetaObject::invokeMethod(
        application, [this, text] { m_messageBox.show(text); }, Qt::QueuedConnection);
}

}  // namespace torvane
