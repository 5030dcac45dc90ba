/*
 * Parses, queries and edits an INI document kept as one UTF-16 string, and writes it back in the
 * encoding it was read in. parse picks the encoding from the byte-order mark and decodes the rest.
 * Every lookup rescans the text line by line through lineAt, findSection and findKey, so no
 * offsets are kept across edits. set changes only the target line or appends new text through
 * splice, leaving every other unit as it was, and serialize puts the same mark back. update runs
 * read, edit and save together under the file's lock.
 */
#include "base/ini_file.h"

#include <unordered_set>

#include "base/atomic_file.h"
#include "base/text.h"

namespace torvane {

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view skipLeadingBlanks(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::u16string_view> sectionNameOf(std::u16string_view line) {
    // Blanks before the '[' are allowed, so "  [a]" is a header.
    line = skipLeadingBlanks(line);
    if (line.empty() || line.front() != u'[') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(u']');
    // Without a closing ']' the rest of the line is the name, so "[abc" names section "abc".
    if (close != std::u16string_view::npos) line = line.substr(0, close);
    return trimBlanks(line);
}

bool isComment(std::u16string_view line) {
    line = skipLeadingBlanks(line);
    return !line.empty() && (line.front() == u';' || line.front() == u'#');
}

// The key of a "key=value" line, or nullopt.
std::optional<std::u16string_view> keyOf(std::u16string_view line) {
    // Comments and headers are never keys even when they hold an '='; a line without '=' is no key
    // either.
    if (isComment(line) || sectionNameOf(line)) return std::nullopt;
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return std::nullopt;
    return trimBlanks(line.substr(0, equals));
}

// UTF-16 units from bytes, low byte first (little endian) or high byte first.
std::u16string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    // Picks which byte of each pair is the low one: bytes 41 00 give u'A' little endian. The loop
    // stops before a last unpaired byte, which parse keeps on its own.
    const int low = bigEndian ? 1 : 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i + low]) |
                                     (static_cast<unsigned char>(bytes[i + 1 - low]) << 8));
    }
    return out;
}

std::string encodeUtf16(std::u16string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r';
}

// The value of a "key=value" line: after the first '=', without surrounding blanks and without
// one pair of matching quotes around it.
std::u16string_view valueOf(std::u16string_view line) {
    // Callers pass only lines keyOf accepted, so an '=' is always present; the value starts after
    // the first one, so "a=b=c" gives "b=c".
    std::u16string_view value = trimBlanks(line.substr(line.find(u'=') + 1));
    // Only a matching pair is removed: "\"x\"" gives x, "'x\"" stays as it is, and a lone quote of
    // size 1 is kept.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// A key folded to one ASCII case, for comparing names.
std::u16string foldedName(std::u16string_view name) {
    // Only A-Z are folded, in line with the ASCII-only matching of equalsIgnoreAsciiCase, so the
    // duplicate check in entries agrees with find.
    std::u16string folded(name);
    for (char16_t& c : folded) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return folded;
}

}  // namespace

IniRead IniFile::read(const std::filesystem::path& path, FileSystem& files) {
    FileContent content = readWholeFile(path, files);
    IniRead result;
    result.status = content.status;
    result.exists = content.exists;
    // The text is parsed only when the read succeeded and the file exists; otherwise the document
    // stays empty with the UTF-8 default encoding.
    if (content.status && content.exists) result.file = parse(content.bytes);
    return result;
}

IniFile IniFile::load(const std::filesystem::path& path) {
    // The read status is dropped, so an unreadable file and a missing one look the same here.
    return read(path).file;
}

IniFile IniFile::parse(std::string_view bytes) {
    IniFile file;
    // The UTF-16 marks are tested before the UTF-8 one; no mark leaves the default Utf8, and the
    // mark itself is not part of m_text.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        file.m_encoding = Encoding::Utf16Le;
    } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
               static_cast<unsigned char>(bytes[1]) == 0xFF) {
        file.m_encoding = Encoding::Utf16Be;
    } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        file.m_encoding = Encoding::Utf8Bom;
    }
    switch (file.m_encoding) {
        case Encoding::Utf16Le:
        case Encoding::Utf16Be: {
            const std::string_view units = bytes.substr(2);
            file.m_text = decodeUtf16(units, file.m_encoding == Encoding::Utf16Be);
            // The unpaired last byte is kept so that serialize writes it back and a rewrite loses
            // no byte.
            if (units.size() % 2 != 0) file.m_oddTrailingByte = std::string(1, units.back());
            break;
        }
        case Encoding::Utf8Bom:
            file.m_text = utf16FromUtf8(bytes.substr(3));
            break;
        case Encoding::Utf8:
            file.m_text = utf16FromUtf8(bytes);
            break;
    }
    return file;
}

FileStatus IniFile::update(const std::filesystem::path& path,
                           const std::function<void(IniFile&)>& edit, FileSystem& files) {
    const FileLock lock(path, files);
    // When the lock cannot be taken, nothing is read or written and the lock's status is returned.
    if (!lock.held()) return lock.status();
    // Under the lock no save of ours is under way, so a temporary file left now is stale.
    removeStaleTemporaryFiles(path, files);
    IniRead current = read(path, files);
    // A read failure returns before edit runs, so an unreadable file is never overwritten; a
    // missing file arrives here as an empty document.
    if (!current.status) return current.status;
    edit(current.file);
    return current.file.save(path, files);
}

IniFile::Line IniFile::lineAt(std::size_t start) const {
    Line line{start, start, start};
    while (line.textEnd < m_text.size() && !isLineBreak(m_text[line.textEnd])) ++line.textEnd;
    line.end = line.textEnd;
    if (line.end < m_text.size()) {
        // CR LF counts as one two-unit ending; a lone CR or LF is one unit, so "\n\r" is two line
        // endings with an empty line between them.
        const bool crlf = m_text[line.end] == u'\r' && line.end + 1 < m_text.size() &&
                          m_text[line.end + 1] == u'\n';
        line.end += crlf ? 2 : 1;
    }
    return line;
}

std::u16string_view IniFile::textOf(const Line& line) const {
    return std::u16string_view(m_text).substr(line.start, line.textEnd - line.start);
}

void IniFile::splice(std::size_t position, std::size_t length, std::u16string_view text) {
    const std::size_t size = m_text.size() - length + text.size();
    // When the result fits the current capacity, it is replaced in place without reallocating.
    if (size <= m_text.capacity()) {
        m_text.replace(position, length, text);
        return;
    }
    // A string that outgrows its room doubles it; a large document grows by what it needs.
    std::u16string grown;
    // Reserves about 1/64 extra: a result of 64000 units reserves 65000.
    grown.reserve(size + size / 64);
    grown.append(m_text, 0, position);
    grown.append(text);
    grown.append(m_text, position + length);
    m_text.swap(grown);
}

std::optional<IniFile::SectionRange> IniFile::findSection(std::u16string_view section) const {
    for (std::size_t at = 0; at < m_text.size();) {
        const Line line = lineAt(at);
        // Each lineAt call advances by at least one unit while at < size, so the scan always ends.
        at = line.end;
        const auto name = sectionNameOf(textOf(line));
        // The first matching header wins; later sections of the same name are never seen.
        if (!name || !equalsIgnoreAsciiCase(*name, section)) continue;
        SectionRange range{line, m_text.size()};
        // The range runs to the next header of any name, or to the end of the text.
        while (at < m_text.size()) {
            const Line next = lineAt(at);
            if (sectionNameOf(textOf(next))) {
                range.end = next.start;
                break;
            }
            at = next.end;
        }
        return range;
    }
    return std::nullopt;
}

std::optional<IniFile::Line> IniFile::findKey(const SectionRange& range,
                                              std::u16string_view key) const {
    // The search begins after the header line, and the first key that matches wins.
    for (std::size_t at = range.header.end; at < range.end;) {
        const Line line = lineAt(at);
        at = line.end;
        const auto name = keyOf(textOf(line));
        if (name && equalsIgnoreAsciiCase(*name, key)) return line;
    }
    return std::nullopt;
}

std::optional<std::u16string> IniFile::find(std::u16string_view section,
                                            std::u16string_view key) const {
    const auto range = findSection(section);
    if (!range) return std::nullopt;
    const auto line = findKey(*range, key);
    if (!line) return std::nullopt;
    return std::u16string(valueOf(textOf(*line)));
}

std::u16string IniFile::value(std::u16string_view section, std::u16string_view key,
                              std::size_t maxUnits) const {
    std::u16string text = find(section, key).value_or(std::u16string{});
    // A value longer than maxUnits is cut: "abcdef" with maxUnits 3 gives "abc", and maxUnits 0
    // gives empty text.
    if (text.size() > maxUnits) text.resize(maxUnits);
    return text;
}

std::u16string IniFile::value(std::string_view section, std::string_view key,
                              std::size_t maxUnits) const {
    return value(asciiToUtf16(section), asciiToUtf16(key), maxUnits);
}

bool IniFile::hasSection(std::u16string_view section) const {
    return findSection(section).has_value();
}

std::vector<std::pair<std::u16string, std::u16string>> IniFile::entries(
    std::u16string_view section) const {
    std::vector<std::pair<std::u16string, std::u16string>> result;
    const auto range = findSection(section);
    if (!range) return result;
    // Holds folded names, so "Key" and "KEY" count once and only the first is listed, as find
    // would see it.
    std::unordered_set<std::u16string> seen;
    for (std::size_t at = range->header.end; at < range->end;) {
        const Line line = lineAt(at);
        at = line.end;
        const auto name = keyOf(textOf(line));
        if (!name || !seen.insert(foldedName(*name)).second) continue;
        // The key is listed as written in the file, not folded.
        result.emplace_back(*name, valueOf(textOf(line)));
    }
    return result;
}

std::u16string IniFile::newLineEnding() const {
    // The first line ending found is reused for new lines, so a document with LF endings stays all
    // LF.
    for (std::size_t at = 0; at < m_text.size();) {
        const Line line = lineAt(at);
        if (line.end > line.textEnd) {
            return std::u16string(m_text, line.textEnd, line.end - line.textEnd);
        }
        at = line.end;
    }
    // A document without any line break (empty or one line) gets CRLF.
    return u"\r\n";
}

void IniFile::set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    const std::u16string eol = newLineEnding();
    // Key and value are written as given, with no quoting or trimming.
    std::u16string keyLine(key);
    keyLine += u'=';
    keyLine += value;
    keyLine += eol;

    const auto range = findSection(section);
    if (!range) {
        std::u16string tail;
        // A last line without its line ending gets one first.
        if (!m_text.empty() && !isLineBreak(m_text.back())) tail = eol;
        tail += u'[';
        tail += section;
        tail += u']';
        tail += eol;
        tail += keyLine;
        splice(m_text.size(), 0, tail);
        return;
    }
    if (const auto line = findKey(*range, key)) {
        const std::u16string_view text = textOf(*line);
        // Only the text after '=' and its following blanks is replaced, trailing blanks included:
        // "Name = old\r\n" set to "new" gives "Name = new\r\n", keeping the key's spelling and the
        // line ending.
        std::size_t valueStart = text.find(u'=') + 1;
        while (valueStart < text.size() && isBlank(text[valueStart])) ++valueStart;
        splice(line->start + valueStart, text.size() - valueStart, value);
        return;
    }
    // After the last line of the section that is not blank, so blank separators stay in place.
    Line last = range->header;
    for (std::size_t at = range->header.end; at < range->end;) {
        const Line line = lineAt(at);
        at = line.end;
        if (!trimBlanks(textOf(line)).empty()) last = line;
    }
    // Only the last line of the text can lack an ending, so one is added before the key:
    // "[s]\nA=1" with B=2 gives "[s]\nA=1\nB=2\n".
    if (last.end == last.textEnd) keyLine.insert(0, eol);  // the last line of the file
    splice(last.end, 0, keyLine);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view asciiValue) {
    set(asciiToUtf16(section), asciiToUtf16(key), asciiToUtf16(asciiValue));
}

std::string IniFile::serialize() const {
    // The byte-order mark matching the read encoding is written again; plain Utf8 gets none.
    switch (m_encoding) {
        case Encoding::Utf16Le:
            return std::string("\xFF\xFE") + encodeUtf16(m_text, false) + m_oddTrailingByte;
        case Encoding::Utf16Be:
            return std::string("\xFE\xFF") + encodeUtf16(m_text, true) + m_oddTrailingByte;
        case Encoding::Utf8Bom:
            return std::string("\xEF\xBB\xBF") + utf8FromUtf16(m_text);
        case Encoding::Utf8:
            break;
    }
    return utf8FromUtf16(m_text);
}

FileStatus IniFile::save(const std::filesystem::path& path, FileSystem& files) const {
    return writeFileAtomically(path, serialize(), files);
}

}  // namespace torvane
