#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_status.h"
#include "base/file_system.h"

namespace torvane {

class IniFile;
struct IniRead;

// An INI text file read and written the way the profile-string services of the stored files
// expect:
// - section and key names match without regard to ASCII letter case; the first match counts;
// - a value is the text after the key's first '=', without surrounding blanks and without one
//   pair of matching quotes ('"' or '\'') around it; writes store the value as given;
// - a missing file, section or key reads as empty text;
// - a write replaces the value in place, or appends the key at the end of its section, or
//   appends the section at the end of the file;
// - every other line (comments, blank lines, unknown keys, stray bytes) and every line ending is
//   kept as it was.
// Files are read as UTF-8 (with or without a byte-order mark) or UTF-16 with its mark (little or
// big endian), and a rewrite keeps the encoding; a new file is UTF-8 with CRLF line endings.
// A file that exists but cannot be read is an error, never an empty document: nothing may be
// written over it. Files larger than kMaxDataFileBytes are refused.
//
// One IniFile is one document in memory: several writes followed by one save() rewrite the file
// once. The document is kept as its text alone and lines are found by scanning it, so memory
// does not grow with the number of lines (a file of bare CR line endings costs what its text
// costs). Not thread-safe; update() serialises access to a file across
// threads and processes.
class IniFile {
  public:
    enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

    IniFile() = default;

    // Reads the file at `path`. A missing file gives an empty document; any other failure gives
    // the reason and an empty document that must not be saved over the file.
    static IniRead read(const std::filesystem::path& path, FileSystem& files = systemFileSystem());
    // The document of the file at `path`, empty when it is missing or cannot be read: for
    // callers that only look and never write back (tools, tests).
    static IniFile load(const std::filesystem::path& path);
    // The document held in `bytes`.
    static IniFile parse(std::string_view bytes);

    // Reads the file at `path` while holding its lock (FileLock), lets `edit` change the
    // document and saves it, so that no other thread or process saves the file in between. A
    // missing file starts as an empty document; a file that cannot be read is left alone and
    // its reason returned, and `edit` is not called.
    static FileStatus update(const std::filesystem::path& path,
                             const std::function<void(IniFile&)>& edit,
                             FileSystem& files = systemFileSystem());

    // The value of `key` in `section`, nullopt when either is missing.
    std::optional<std::u16string> find(std::u16string_view section, std::u16string_view key) const;
    // The value cut to its first `maxUnits` UTF-16 units (a buffer of maxUnits + 1); empty when
    // missing.
    std::u16string value(std::u16string_view section, std::u16string_view key,
                         std::size_t maxUnits) const;
    // ASCII-name convenience.
    std::u16string value(std::string_view section, std::string_view key,
                         std::size_t maxUnits) const;

    bool hasSection(std::u16string_view section) const;

    // The keys of `section` with their values, in file order (the first of duplicates).
    std::vector<std::pair<std::u16string, std::u16string>> entries(
        std::u16string_view section) const;

    // Sets `key` in `section` to `value`, as described above.
    void set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    void set(std::string_view section, std::string_view key, std::string_view asciiValue);

    // The bytes of the document in its encoding.
    std::string serialize() const;
    // Writes the document to `path` atomically (writeFileAtomically).
    FileStatus save(const std::filesystem::path& path,
                    FileSystem& files = systemFileSystem()) const;

    Encoding encoding() const { return m_encoding; }

  private:
    // One line of the document, as offsets into its text.
    struct Line {
        std::size_t start = 0;    // its first unit
        std::size_t textEnd = 0;  // its line ending (or its end, for a last line without one)
        std::size_t end = 0;      // past its line ending
    };
    struct SectionRange {
        Line header;          // the [section] line
        std::size_t end = 0;  // start of the next section's header, or the end of the text
    };

    Line lineAt(std::size_t start) const;
    std::u16string_view textOf(const Line& line) const;
    // Replaces `length` units at `position` by `text`, growing the text by what it needs only.
    void splice(std::size_t position, std::size_t length, std::u16string_view text);

    std::optional<SectionRange> findSection(std::u16string_view section) const;
    std::optional<Line> findKey(const SectionRange& range, std::u16string_view key) const;
    std::u16string newLineEnding() const;

    std::u16string m_text;  // the whole document, line endings included
    Encoding m_encoding = Encoding::Utf8;
    std::string m_oddTrailingByte;  // a UTF-16 file's last byte without its pair
};

// What IniFile::read gives.
struct IniRead {
    IniFile file;
    // Failed when the file exists but could not be read; `file` is then empty.
    FileStatus status;
    bool exists = false;
};

}  // namespace torvane
