/*
 * Empties a ListBox through its interface, re-reading the line count after each delete.
 */
#include "macro/list_box.h"

namespace torvane {

void clearListBox(ListBox& list) {
    for (int n = list.lineCount(); n > 0; n = list.lineCount()) {
        list.deleteLine(n - 1);
        if (list.lineCount() >= n) break;
    }
}

}  // namespace torvane
