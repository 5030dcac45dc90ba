#pragma once

#include "base/file_error_report.h"

namespace torvane {

class MessageBox;

// Tells the user in the program's message box that a file could not be read or saved. Called on
// the UI thread it shows the box at once; called from another thread (the engine's DPI and LED
// writes) it queues the box to the UI thread and returns. Needs a QCoreApplication.
class QtFileErrorNotice : public FileErrorReport {
  public:
    explicit QtFileErrorNotice(MessageBox& messageBox) : m_messageBox(messageBox) {}
    void fileFailed(const FileStatus& status) override;

  private:
    MessageBox& m_messageBox;
};

}  // namespace torvane
