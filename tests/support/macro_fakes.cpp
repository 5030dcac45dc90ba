/*
 * Implements the macro editor's list box, in-place editor, keyboard capture and context menu in
 * memory, so tests drive them and then inspect their public fields. FakeListBox keeps its
 * selection index in step as lines are inserted and deleted. FakeInPlaceEditor calls back into the
 * CEditableListBox set in list when it is destroyed while focused.
 */
#include "support/macro_fakes.h"

#include "macro/editable_list_box.h"

namespace torvane::test {

void FakeListBox::insertLine(int index, const std::u16string& text) {
    // An out-of-range index appends; for example, index 7 on 3 lines inserts at 3.
    if (index < 0 || index > lineCount()) index = lineCount();
    lines.insert(lines.begin() + index, text);
    // Inserting at or before the selected line moves the selection down one line; -1 stays, since
    // index is never negative here.
    if (selected >= index) ++selected;
}

void FakeListBox::deleteLine(int index) {
    if (index < 0 || index >= lineCount()) return;
    lines.erase(lines.begin() + index);
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
}

std::u16string FakeListBox::lineText(int index) const {
    if (index < 0 || index >= lineCount()) return {};
    return lines[static_cast<std::size_t>(index)];
}

void FakeListBox::select(int index) {
    selected = (index >= 0 && index < lineCount()) ? index : -1;
}

Rect FakeListBox::lineRect(int index) const {
    // Rows are height pixels tall, counted from the top line. A line above top gets a negative y:
    // index 2 with top 5 and height 16 gives y = -48.
    return Rect{0, (index - top) * height, 200, height};
}

void FakeInPlaceEditor::create(const Rect& rect) {
    alive = true;
    focused = false;
    allSelected = false;
    createdAt.push_back(rect);
}

void FakeInPlaceEditor::destroy() {
    ++destroyCount;
    // Focus is cleared before editorFocusLost, so a destroy() called again from that callback
    // skips this branch instead of reporting twice.
    if (focused && list != nullptr) {
        focused = false;
        list->editorFocusLost();
    }
    focused = false;
    alive = false;
}

bool FakeKeyboardCapture::start(KeyEventSink& s) {
    ++starts;
    // A refused start is still counted but leaves sink unchanged.
    if (!canStart) return false;
    sink = &s;
    return true;
}

void FakeKeyboardCapture::stop() {
    ++stops;
    sink = nullptr;
}

std::optional<int> FakeContextMenu::track(Point screen) {
    shownAt.push_back(screen);
    // With no prepared answers left, the menu reports no command.
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

}  // namespace torvane::test
