/*
 * Checks IniFile's reading and writing against in-memory bytes and temporary files. Reads go
 * through parse and value: section and key match without regard to case or surrounding blanks,
 * values are cut to a count of UTF-16 units, and one pair of enclosing quotes is dropped. Writes
 * go through set and serialize, which must leave every other byte, line ending, BOM and encoding
 * as they were. The read, update, load and save cases use a TempDir and show that a missing file
 * reads as empty, while an unreadable path yields a failed status that update leaves alone.
 */
#include "base/ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "support/fakes.h"

namespace torvane {
namespace {

using test::TempDir;

// Parses the bytes, looks up the value as UTF-16 cut to maxUnits units, and turns it back into
// UTF-8 so each case compares plain strings; 255 is the cut when a case sets none.
std::string valueOf(const std::string& bytes, const std::string& section, const std::string& key,
                    std::size_t maxUnits = 255) {
    return utf8FromUtf16(IniFile::parse(bytes).value(section, key, maxUnits));
}

// One lookup: the file bytes, the section and key asked for, the cut in UTF-16 units and the UTF-8
// text expected, with name to label a failing row.
struct ReadCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::size_t maxUnits;
    std::string expected;
};

// The cut counts after trimming and after the quote pair goes: "   abcdef" cut to 2 gives "ab",
// and "\"12345\"" cut to 4 gives "1234", not a quote and three digits. A missing key or section
// reads as empty, the first of two equal keys wins, and a line starting with ';' is never a key.
TEST(IniFileTest, ReadsValuesByTheProfileStringRules) {
    // The UTF-16 rows pass an explicit length of 16 bytes because their text holds zero bytes,
    // where a plain literal would end.
    const ReadCase cases[] = {
        {"plain", "[A]\nk=v\n", "A", "k", 255, "v"},
        {"section case", "[config1]\nK1=5\n", "Config1", "K1", 255, "5"},
        {"key case", "[A]\ncurconfig=3\n", "A", "CurConfig", 255, "3"},
        {"blanks trimmed", "[A]\n  k \t=  spaced value \t\n", "A", "k", 255, "spaced value"},
        {"blanks in section name", "[ A ]\nk=v\n", "A", "k", 255, "v"},
        {"cut to buffer", "[A]\nK1=12345\n", "A", "K1", 4, "1234"},
        {"cut after trimming", "[A]\nk=   abcdef\n", "A", "k", 2, "ab"},
        {"first equals splits", "[A]\nk=a=b\n", "A", "k", 255, "a=b"},
        {"missing key", "[A]\nk=v\n", "A", "x", 255, ""},
        {"missing section", "[A]\nk=v\n", "B", "k", 255, ""},
        {"key of another section", "[A]\nk=v\n[B]\n", "B", "k", 255, ""},
        {"first duplicate wins", "[A]\nk=1\nk=2\n", "A", "k", 255, "1"},
        {"comment is no key", "[A]\n;k=1\nk=2\n", "A", "k", 255, "2"},
        {"crlf", "[A]\r\nk=v\r\n", "A", "k", 255, "v"},
        {"no final newline", "[A]\nk=v", "A", "k", 255, "v"},
        {"empty value", "[A]\nk=\n", "A", "k", 255, ""},
        {"utf8 bom", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", 255, "v"},
        {"utf8 text", "[A]\nk=驱动运行中\n", "A", "k", 255, "驱动运行中"},
        {"utf16 le", std::string("\xFF\xFE[\0A\0]\0\n\0k\0=\0v\0", 16), "A", "k", 255, "v"},
        {"utf16 be", std::string("\xFE\xFF\0[\0A\0]\0\n\0k\0=\0v", 16), "A", "k", 255, "v"},
        {"double quotes stripped", "[A]\nK1=\"12\"\n", "A", "K1", 4, "12"},
        {"single quotes stripped", "[A]\nk= 'a b' \n", "A", "k", 255, "a b"},
        {"one pair only", "[A]\nk=\"\"x\"\"\n", "A", "k", 255, "\"x\""},
        {"quotes that do not match stay", "[A]\nk=\"x'\n", "A", "k", 255, "\"x'"},
        {"lone quote stays", "[A]\nk=\"\n", "A", "k", 255, "\""},
        {"inner quotes stay", "[A]\nk=a\"b\"\n", "A", "k", 255, "a\"b\""},
        {"empty quotes", "[A]\nk=\"\"\n", "A", "k", 255, ""},
        {"cut after the quotes go", "[A]\nK1=\"12345\"\n", "A", "K1", 4, "1234"},
        {"bare cr", "[A]\rk=v\r[B]\rk=w", "B", "k", 255, "w"},
    };
    // Each row parses its own bytes, so no case depends on another.
    for (const ReadCase& c : cases) {
        EXPECT_EQ(valueOf(c.file, c.section, c.key, c.maxUnits), c.expected) << c.name;
    }
}

// Each of the four characters is one UTF-16 unit but three UTF-8 bytes, so a cut at 2 must keep
// two whole characters.
TEST(IniFileTest, CutCountsUtf16Units) {
    EXPECT_EQ(valueOf("[A]\nk=配置完成\n", "A", "k", 2), "配置");
}

// One edit: the file before, the section, key and value passed to set, and the exact bytes
// serialize must give afterwards.
struct WriteCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// set matches section and key without regard to case ("A"/"K", "a"/"n") and replaces only the
// value text, keeping the key's spelling and the blanks before the value. A new key goes after the
// section's last key, ahead of a blank separator line; a new section goes at the end with the
// newline the file already uses, after adding one where the last line lacked it. An empty document
// gets CRLF lines. Invalid bytes and a UTF-8 BOM come back unchanged.
TEST(IniFileTest, WritesKeepEveryOtherLine) {
    const WriteCase cases[] = {
        {"replace in place", "; comment\r\n[A]\r\nk=1\r\nother=x\r\n\r\n[B]\r\nk=2\r\n", "A", "K",
         "7", "; comment\r\n[A]\r\nk=7\r\nother=x\r\n\r\n[B]\r\nk=2\r\n"},
        {"replace keeps spacing before value", "[A]\nk =  1\n", "A", "k", "22", "[A]\nk =  22\n"},
        {"append key before blank separator", "[A]\nk=1\n\n[B]\nx=1\n", "a", "n", "2",
         "[A]\nk=1\nn=2\n\n[B]\nx=1\n"},
        {"append key at end of last section", "[A]\nk=1", "A", "n", "2", "[A]\nk=1\nn=2\n"},
        {"append key to empty section", "[A]\n[B]\n", "A", "n", "2", "[A]\nn=2\n[B]\n"},
        {"append section", "[A]\r\nk=1\r\n", "B", "n", "2", "[A]\r\nk=1\r\n[B]\r\nn=2\r\n"},
        {"append section after missing newline", "[A]\nk=1", "B", "n", "2", "[A]\nk=1\n[B]\nn=2\n"},
        {"new document", "", "Init", "CurConfig", "1", "[Init]\r\nCurConfig=1\r\n"},
        {"stray bytes kept", "[A]\nx=\xFF\xFE\x80\nk=1\n", "A", "k", "2",
         "[A]\nx=\xFF\xFE\x80\nk=2\n"},
        {"utf8 bom kept", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
    };
    for (const WriteCase& c : cases) {
        IniFile file = IniFile::parse(c.before);
        file.set(c.section, c.key, c.value);
        EXPECT_EQ(file.serialize(), c.after) << c.name;
    }
}

// A UTF-16 LE file with BOM and CRLF lines: the replaced value and a whole new section are written
// as two-byte LE units, 22 bytes growing to 42, and encoding() still reports Utf16Le.
TEST(IniFileTest, Utf16FileStaysUtf16) {
    const std::string before("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x31\0\r\0\n\0", 22);
    IniFile file = IniFile::parse(before);
    file.set("A", "k", "9");
    file.set("B", "n", "5");
    const std::string expected(
        "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x39\0\r\0\n\0"
        "[\0B\0]\0\r\0\n\0n\0=\0\x35\0\r\0\n\0",
        42);
    EXPECT_EQ(file.serialize(), expected);
    EXPECT_EQ(file.encoding(), IniFile::Encoding::Utf16Le);
}

// The same edits on a big-endian file give 42 bytes with each unit high byte first. Appending "x"
// makes the input 23 bytes, an odd length, so its last byte is half a unit.
TEST(IniFileTest, Utf16BigEndianFileStaysBigEndian) {
    const std::string before("\xFE\xFF\0[\0A\0]\0\r\0\n\0k\0=\0\x31\0\r\0\n", 22);
    IniFile file = IniFile::parse(before);
    EXPECT_EQ(file.encoding(), IniFile::Encoding::Utf16Be);
    file.set("A", "k", "9");
    file.set("B", "n", "5");
    const std::string expected(
        "\xFE\xFF\0[\0A\0]\0\r\0\n\0k\0=\0\x39\0\r\0\n"
        "\0[\0B\0]\0\r\0\n\0n\0=\0\x35\0\r\0\n",
        42);
    EXPECT_EQ(file.serialize(), expected);
    // A stray last byte stays where it was.
    EXPECT_EQ(IniFile::parse(before + "x").serialize(), before + "x");
}

// A directory at the file's path makes read report the file as existing but failed, with the path
// and the reason in the message. update must then fail without running the edit, so the directory
// stays; on a path that does not exist, update runs the edit and writes the result with CRLF
// lines.
TEST(IniFileTest, UnreadableFileIsAnErrorAndUpdateLeavesItAlone) {
    TempDir dir;
    const auto folder = dir / "config.ini";
    std::filesystem::create_directory(folder);
    const IniRead read = IniFile::read(folder);
    EXPECT_TRUE(read.exists);
    EXPECT_FALSE(read.status);
    EXPECT_EQ(read.status.message(), "cannot read " + folder.string() + ": Is a directory");

    bool edited = false;
    const FileStatus status = IniFile::update(folder, [&](IniFile&) { edited = true; });
    EXPECT_FALSE(status);
    EXPECT_FALSE(edited);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // A missing file is no error: the update creates it.
    ASSERT_TRUE(IniFile::update(dir / "new.ini", [](IniFile& file) { file.set("A", "k", "1"); }));
    EXPECT_EQ(test::readFile(dir / "new.ini"), "[A]\r\nk=1\r\n");
}

// load of a missing file gives an empty document, so the lookup is empty; save writes the sections
// in the order they were set, and a reload finds the value by section and key in other case.
TEST(IniFileTest, MissingFileReadsEmptyAndSaveCreatesIt) {
    TempDir dir;
    const auto path = dir / "config.ini";
    IniFile file = IniFile::load(path);
    EXPECT_EQ(file.value("Init", "CurConfig", 4), u"");
    file.set("Init", "CurConfig", "2");
    file.set("Config2", "K1", "1");
    ASSERT_TRUE(file.save(path));
    EXPECT_EQ(test::readFile(path), "[Init]\r\nCurConfig=2\r\n[Config2]\r\nK1=1\r\n");
    EXPECT_EQ(IniFile::load(path).value("config2", "k1", 4), u"1");
}

// entries takes a UTF-16 section name, matched without case, and gives trimmed key and value pairs
// in file order. The ';c=3' line is a comment, B=9 repeats key b without regard to case so the
// first one stands, and z belongs to [C].
TEST(IniFileTest, EntriesListKeysInFileOrder) {
    const IniFile file = IniFile::parse("[A]\nb=2\n;c=3\na = 1 \nB=9\n[C]\nz=0\n");
    const auto entries = file.entries(u"a");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], std::make_pair(std::u16string(u"b"), std::u16string(u"2")));
    EXPECT_EQ(entries[1], std::make_pair(std::u16string(u"a"), std::u16string(u"1")));
}

}  // namespace
}  // namespace torvane
