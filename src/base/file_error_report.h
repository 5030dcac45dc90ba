#pragma once

#include <string>

namespace torvane {

class FileStatus;

// Where the program tells the user that a file it needs could not be read or saved. The caller
// has already gone on with the values it had and written nothing over a file it could not read.
// May be called from any thread; an implementation that shows a window does so on the UI
// thread and returns at once when called from another.
class FileErrorReport {
  public:
    virtual ~FileErrorReport() = default;
    virtual void fileFailed(const FileStatus& status) = 0;
};

// The text of the message box for a failed read or save: what failed, the file, the reason and
// what the program does about it.
std::u16string fileErrorText(const FileStatus& status);

}  // namespace torvane
