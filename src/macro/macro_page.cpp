/*
 * Runs the commands of the macro part of the advanced page on the shared MacroState: the name
 * list, choosing, adding and deleting macros, the repeat switch and count, and importing,
 * exporting and restoring macro files. Macro data is changed only through macroTable's edit, and
 * read through read or snapshot. The controls are reached through the state's pointers, which are
 * null while the page's controls do not exist, so commands check them before use. The repeat count
 * and the restore command write the working macro file at once.
 */
#include "macro/macro_page.h"

#include <algorithm>
#include <string>

#include "base/app_window.h"
#include "base/file_dialog.h"
#include "base/file_error_report.h"
#include "base/message_box.h"
#include "base/program_paths.h"
#include "base/text.h"
#include "macro/edit_box.h"
#include "macro/list_box.h"
#include "macro/macro_display.h"
#include "macro/macro_file.h"
#include "macro/macro_state.h"

namespace torvane {

namespace {

constexpr std::int32_t kMaxRepeatCount = 65535;
constexpr char16_t kMacroFileFilter[] = u"All Files(*.dat)|*.dat||";

// Dialogs start in the folder of the working macro file. Save dialogs add ".dat" and ask before
// overwriting; open dialogs preset read-only.
FileDialogRequest macroDialogRequest(const ProgramPaths& paths, FileDialogRequest::Mode mode) {
    FileDialogRequest request;
    request.mode = mode;
    request.initialFolder = paths.macroFilePath.parent_path();
    request.filter = kMacroFileFilter;
    if (mode == FileDialogRequest::Mode::Save) {
        request.defaultExtension = u"dat";
        request.confirmOverwrite = true;
    } else {
        request.readOnlyPreset = true;
    }
    return request;
}

}  // namespace

void MacroPage::fillMacroNameList() {
    ListBox* names = m_state.macroNameList;
    if (names == nullptr) return;
    clearListBox(*names);
    // The names are filled from a snapshot taken once, not by reading the table once per line.
    const MacroTable table = m_state.macroTable.snapshot();
    const int count = std::clamp<int>(table.count, 0, kMacroCapacity);
    for (int i = 0; i < count; ++i) {
        names->addLine(std::u16string(table.macros[static_cast<std::size_t>(i)].nameView()));
    }
    if (count == 0) return;
    const int last = std::max(names->lineCount() - 1, 0);
    // Keeps the current index on an existing line: with 3 names, an index of 5 becomes 2.
    const int s = std::min(last, m_state.currentMacroIndex);
    m_state.currentMacroIndex = s;
    names->select(s);
    // selectMacro reads the selection back, so the name field and event list follow the chosen
    // line.
    selectMacro();
}

void MacroPage::selectMacro() {
    ListBox* names = m_state.macroNameList;
    if (names == nullptr) return;
    // With no selected line this becomes -1. The name field is then emptied (lineText is empty
    // outside the list), and showMacro leaves the event list cleared.
    m_state.currentMacroIndex = names->selectedLine();
    if (m_state.macroNameEdit != nullptr) {
        m_state.macroNameEdit->setText(names->lineText(m_state.currentMacroIndex));
    }
    showMacro(m_state, m_window, m_state.currentMacroIndex);
}

void MacroPage::addMacro() {
    ListBox* names = m_state.macroNameList;
    if (m_state.macroNameEdit == nullptr || names == nullptr) return;
    // A name has room for 19 units; a longer text is cut, so the list shows the stored name.
    std::u16string text = m_state.macroNameEdit->text();
    if (text.size() > static_cast<std::size_t>(kMacroNameMaxLength))
        text.resize(kMacroNameMaxLength);
    // The focus moves to the name list even when nothing is added below.
    names->focus();
    const int count = m_state.macroTable.count();
    if (count >= kMacroCapacity || text.empty()) return;
    // With names A and B, the text "B" gives 1 and only selects that line. "C" gives 2, equal to
    // count, and a new record is made at index 2.
    const int i = count > 0 ? m_state.macroTable.read([&](const MacroTable& table) {
        return findMacroByName(table, text, count);
    })
                            : 0;
    m_state.currentMacroIndex = i;
    if (i == count) {
        m_state.macroTable.edit([&](MacroTable& table) {
            Macro& macro = table.macros[static_cast<std::size_t>(i)];
            macro.setName(text);
            macro.eventCount = 0;
            macro.repeatEnabled = 0;
            macro.repeatCount = 1;
            table.count = static_cast<std::int16_t>(count + 1);
        });
        // The new macro has no steps, so the event list is emptied to match.
        if (m_state.macroEventList != nullptr) clearListBox(*m_state.macroEventList);
        names->addLine(text);
    }
    names->select(m_state.currentMacroIndex);
}

void MacroPage::deleteMacro() {
    ListBox* names = m_state.macroNameList;
    // No macro is deleted while recording.
    if (names == nullptr || names->lineCount() == 0 || m_state.recording) return;
    const int s = names->selectedLine();
    const int count = m_state.macroTable.count();
    // Without a selected macro nothing is moved or freed.
    if (s < 0 || s >= count) return;
    m_state.macroTable.edit([&](MacroTable& table) {
        // Later macros shift down by one. Deleting 1 of 4 moves 2 to 1 and 3 to 2, freeing record
        // 3.
        for (int k = s; k < count - 1; ++k) {
            table.macros[static_cast<std::size_t>(k)] =
                table.macros[static_cast<std::size_t>(k + 1)];
        }
        // The freed record keeps its name and step bytes; only eventCount and the repeat fields
        // are reset.
        Macro& freed = table.macros[static_cast<std::size_t>(count - 1)];
        freed.repeatEnabled = 0;
        freed.repeatCount = 1;
        freed.eventCount = 0;
        table.count = static_cast<std::int16_t>(count - 1);
    });
    names->deleteLine(s);
    const int n = s > 0 ? s - 1 : 0;
    names->select(n);
    m_state.currentMacroIndex = n;
    if (names->lineCount() > 0) {
        if (m_state.macroNameEdit != nullptr) m_state.macroNameEdit->setText(names->lineText(n));
    } else {
        if (m_state.macroNameEdit != nullptr) m_state.macroNameEdit->setText(u"");
        if (m_state.repeatCountEdit != nullptr) {
            m_state.repeatCountEdit->setText(u"1");
            m_state.repeatCountEdit->setEnabled(false);
        }
    }
    // After the last macro is deleted, n is 0 and record 0 was just freed with eventCount 0, so
    // the event list stays empty.
    showMacro(m_state, m_window, n);
}

void MacroPage::toggleRepeat() {
    const int m = m_state.currentMacroIndex;
    if (m < 0 || m >= kMacroCapacity) return;
    // The switch is flipped inside edit, which returns the new state and count so the field can be
    // set outside the lock.
    const auto [enabled, count] = m_state.macroTable.edit([&](MacroTable& table) {
        Macro& macro = table.macros[static_cast<std::size_t>(m)];
        macro.repeatEnabled = macro.repeatEnabled == 0 ? 1 : 0;
        return std::pair<bool, std::uint16_t>(macro.repeatEnabled == 1, macro.repeatCount);
    });
    if (EditBox* field = m_state.repeatCountEdit) {
        // With repeat off the field shows "1", while the stored repeatCount stays unchanged for
        // when repeat is switched back on.
        field->setText(enabled ? decimal16(count) : std::u16string(u"1"));
        field->setEnabled(enabled);
    }
    m_window.requestRepaint();
}

void MacroPage::applyRepeatAndSave() {
    // Without a repeat field, the count written is 1.
    std::int32_t value = 1;
    if (EditBox* field = m_state.repeatCountEdit) {
        // The text is clamped to 1..65535 and the field is corrected to match: "0" becomes 1,
        // "70000" becomes 65535.
        value = parseLeadingInt(field->text());
        if (value < 1) {
            value = 1;
            field->setText(u"1");
        } else if (value > kMaxRepeatCount) {
            value = kMaxRepeatCount;
            field->setText(u"65535");
        }
    }
    const int m = m_state.currentMacroIndex;
    // Returns a copy of the whole table, so the save below works without holding the table.
    const MacroTable table = m_state.macroTable.edit([&](MacroTable& t) {
        // currentMacroIndex can be -1 with no selection. The table is then saved unchanged.
        if (m >= 0 && m < kMacroCapacity) {
            t.macros[static_cast<std::size_t>(m)].repeatCount = static_cast<std::uint16_t>(value);
        }
        return t;
    });
    tellFailure(saveMacroFile(table, m_paths.macroFilePath));
}

void MacroPage::importMacroFile() {
    const auto path =
        m_fileDialog.choose(macroDialogRequest(m_paths, FileDialogRequest::Mode::Open));
    if (!path) return;
    // loadMacroFile shows its own messages, so its status is not checked here. The name list is
    // rebuilt in either case.
    loadMacroFile(m_state, *path, m_messageBox);
    fillMacroNameList();
    m_window.requestRepaint();
}

void MacroPage::exportMacroFile() {
    const auto path =
        m_fileDialog.choose(macroDialogRequest(m_paths, FileDialogRequest::Mode::Save));
    if (!path) return;
    // Exports a snapshot of the table as it is in memory.
    tellFailure(saveMacroFile(m_state.macroTable.snapshot(), *path));
}

void MacroPage::tellFailure(const FileStatus& status) {
    // A save that did not happen is told, so the user does not believe the macros kept.
    if (!status) m_messageBox.show(fileErrorText(status));
}

void MacroPage::restoreDefaultMacros() {
    // The factory file is loaded into the state. If it cannot be read, the table stays unchanged,
    // and that table is what is saved below.
    loadMacroFile(m_state, m_paths.factoryMacroFilePath, m_messageBox);
    // The name list exists only while the advanced page is shown.
    if (m_state.macroNameList != nullptr) {
        fillMacroNameList();
        m_window.requestRepaint();
    }
    // The restored table is written to the working macro file, so the defaults stay after the
    // program restarts.
    tellFailure(saveMacroFile(m_state.macroTable.snapshot(), m_paths.macroFilePath));
}

}  // namespace torvane
