/*
 * Reads the skin's layout files into SkinLayout. Each file is opened once by a LayoutFile, which
 * reports a missing or unreadable file and then serves its records. A record is one value split
 * into seven fields: fields 1..4 give a rectangle and field 5 a caption. loadSkin reads the main,
 * colour and advanced files in that order and stops at the first absent one, so later files are
 * never opened. loadWarningLayout reads the warning file on its own.
 */
#include "ui/skin/skin_loader.h"

#include <string>
#include <system_error>

#include "base/file_error_report.h"
#include "base/file_status.h"
#include "base/ini_file.h"
#include "base/message_box.h"
#include "base/text.h"
#include "base/user_messages.h"
#include "ui/main_window/elements.h"
#include "ui/window_state.h"

namespace torvane {

namespace {

// One layout file, read once for all of its records.
class LayoutFile {
  public:
    LayoutFile(const std::filesystem::path& path, MessageBox& messages) : m_messages(messages) {
        IniRead read = IniFile::read(path);
        // A file counts as present only when it was both readable and found; otherwise exactly one
        // message has been shown and m_ini is left untouched.
        m_present = read.status && read.exists;
        if (!read.status) {
            // There but unreadable: say which file and why, rather than that it is missing.
            m_messages.show(fileErrorText(read.status));
        } else if (!read.exists) {
            m_messages.show(kFileMissingMessage);
        } else {
            m_ini = std::move(read.file);
        }
    }

    bool present() const { return m_present; }

    // The key is looked up as its decimal text, and at most kSkinValueMaxUnits units of the value
    // are read.
    SkinRecord record(std::string_view section, int key) {
        SplitSkinValue split =
            splitSkinValue(m_ini.value(section, std::to_string(key), kSkinValueMaxUnits));
        // A malformed record shows its message on each read, but its fields are still returned and
        // used.
        if (split.tooManyCommas) m_messages.show(kSkinRecordErrorMessage);
        return std::move(split.fields);
    }

    template <std::size_t N>
    void readButtons(std::array<SkinRect, N>& rects, std::array<std::u16string, N>& captions) {
        // Keys 0..N-1 of section BUTTONPOS each give one element: the rectangle from fields 1..4
        // and the caption from field 5.
        for (std::size_t key = 0; key < N; ++key) {
            SkinRecord fields = record("BUTTONPOS", static_cast<int>(key));
            rects[key] = skinRectOf(fields);
            captions[key] = std::move(fields[5]);
        }
    }

  private:
    MessageBox& m_messages;
    IniFile m_ini;
    bool m_present = false;
};

}  // namespace

SplitSkinValue splitSkinValue(std::u16string_view value) {
    SplitSkinValue result;
    std::size_t commas = 0;
    for (char16_t unit : value) commas += unit == u',' ? 1 : 0;
    // Commas are counted over the whole value before splitting, so a value with seven or more
    // commas is flagged even though it is still split.
    result.tooManyCommas = commas > 6;
    // A value with no comma is kept whole as field 0; a FUN_STRING name is read this way.
    if (commas == 0) {
        result.fields[0] = std::u16string(value);
        return result;
    }
    std::size_t start = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t comma = value.find(u',', start);
        // For example, "a,b" gives field 0 "a" and nothing more: "b" has no closing comma, so it
        // and every later field stay empty.
        if (comma == std::u16string_view::npos) return result;  // this and later fields stay empty
        result.fields[k] = std::u16string(value.substr(start, comma - start));
        start = comma + 1;
    }
    // Everything after the sixth comma goes to field 6. For example, "0,1,2,3,4,5,x,y" gives field
    // 6 "x,y" and tooManyCommas is set.
    result.fields[6] = std::u16string(value.substr(start));
    return result;
}

SkinRect skinRectOf(const SkinRecord& record) {
    return SkinRect{parseLeadingInt(record[1]), parseLeadingInt(record[2]),
                    parseLeadingInt(record[3]), parseLeadingInt(record[4])};
}

std::optional<SkinRecord> readSkinRecord(const std::filesystem::path& file,
                                         std::string_view section, int key, MessageBox& messages) {
    // The file is opened and read again on each call.
    LayoutFile layout(file, messages);
    if (!layout.present()) return std::nullopt;
    return layout.record(section, key);
}

bool loadSkin(WindowState& state, MessageBox& messages) {
    SkinLayout& skin = state.skinLayout;

    LayoutFile main(state.skinDirectory / skin_file::kMainLayout, messages);
    if (!main.present()) return false;
    main.readButtons(skin.mainRects, skin.mainCaptions);
    // Function names are read for keys 1..54 only; each name is field 0, which is the whole value
    // when it has no comma.
    skin.functionNames[0].clear();
    for (int key = 1; key < kFunctionNameCount; ++key) {
        skin.functionNames[static_cast<std::size_t>(key)] =
            std::move(main.record("FUN_STRING", key)[0]);
    }

    LayoutFile colour(state.skinDirectory / skin_file::kColourLayout, messages);
    if (!colour.present()) return false;
    colour.readButtons(skin.colourRects, skin.colourCaptions);

    LayoutFile advanced(state.skinDirectory / skin_file::kAdvancedLayout, messages);
    if (!advanced.present()) return false;
    advanced.readButtons(skin.advancedRects, skin.advancedCaptions);
    // Each edit and list control takes its rectangle from its own section and key of the advanced
    // file.
    const auto placeOf = [&advanced](const AdvancedControl& control) {
        return skinRectOf(advanced.record(control.section, control.key));
    };
    skin.countEditRect = placeOf(kRepeatCountEditControl);
    skin.nameEditRect = placeOf(kMacroNameEditControl);
    skin.macroListRect = placeOf(kMacroNameListControl);
    skin.eventListRect = placeOf(kMacroEventListControl);
    return true;
}

bool loadWarningLayout(WindowState& state, MessageBox& messages) {
    LayoutFile warning(state.skinDirectory / skin_file::kWarningLayout, messages);
    if (!warning.present()) return false;
    warning.readButtons(state.skinLayout.warningRects, state.skinLayout.warningCaptions);
    return true;
}

}  // namespace torvane
