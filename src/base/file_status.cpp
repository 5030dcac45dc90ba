/*
 * Builds failed statuses from errno-style numbers and renders a status as a one-line message or as
 * message-box text, whose closing words differ for reads and saves.
 */
#include "base/file_status.h"

#include <system_error>

#include "base/file_error_report.h"
#include "base/text.h"

namespace torvane {

FileStatus FileStatus::fromErrorNumber(FileAction action, std::filesystem::path path,
                                       int errorNumber) {
    // The reason is the system's wording for the number, such as "No such file or directory" for
    // ENOENT.
    return failed(action, std::move(path), std::generic_category().message(errorNumber));
}

std::string FileStatus::message() const {
    if (m_ok) return {};
    return (m_action == FileAction::Read ? "cannot read " : "cannot save ") + m_path.string() +
           ": " + m_reason;
}

std::u16string fileErrorText(const FileStatus& status) {
    const bool read = status.action() == FileAction::Read;
    // The heading and the closing line depend on the action; the path and the reason always sit
    // between them.
    std::u16string text = read ? u"无法读取文件：\n" : u"无法保存文件：\n";
    text += utf16FromUtf8(status.path().string());
    text += u"\n";
    text += utf16FromUtf8(status.reason());
    text += read ? u"\n\n程序将使用现有的设置继续运行，不会覆盖此文件。"
                 : u"\n\n所做的更改未保存到此文件。";
    return text;
}

}  // namespace torvane
