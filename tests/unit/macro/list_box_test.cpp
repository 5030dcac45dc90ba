/*
 * Checks that clearListBox deletes lines until the list is empty and resets the selection to -1.
 * It stops after a delete that leaves the line count unchanged, so a list that never shrinks
 * cannot make it loop forever.
 */
#include "macro/list_box.h"

#include <gtest/gtest.h>

#include "support/macro_fakes.h"

namespace torvane {
namespace {

// A list whose lines cannot be deleted.
class StuckListBox : public test::FakeListBox {
  public:
    void deleteLine(int) override { ++deletes; }
    int deletes = 0;
};

TEST(ClearListBoxTest, EmptiesTheListAndGivesUpOnOneThatDoesNotShrink) {
    test::FakeListBox list;
    list.lines = {u"a", u"b", u"c"};
    list.selected = 1;
    clearListBox(list);
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(list.selected, -1);

    StuckListBox stuck;
    stuck.lines = {u"a", u"b"};
    clearListBox(stuck);
    // There is exactly one delete attempt before it gives up.
    EXPECT_EQ(stuck.deletes, 1);
    EXPECT_EQ(stuck.lines.size(), 2u);
}

}  // namespace
}  // namespace torvane
