// The control model: events fire inside the assignment and only on a change; the user's actions
// do nothing on disabled controls; the up-down writes and reads its edit as the native one does.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/controls.h"
#include "editor/number_text.h"

namespace zorvi::editor::test_controls {
namespace {

// SetText with the text already there raises nothing, hence one change for two calls. On a
// disabled edit UserEdit returns false and leaves both the text and the count alone.
TEST(Controls, EditFiresChangeOnlyWhenTheTextChanges) {
    TEdit edit("E");
    int changes = 0;
    std::string seen;
    edit.OnChange = [&] {
        ++changes;
        seen = edit.Text();  // the new text is in place when the event runs
    };
    edit.SetText("abc");
    edit.SetText("abc");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, "abc");
    edit.SetEnabled(false);
    EXPECT_FALSE(edit.UserEdit("typed"));
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_EQ(changes, 1);
}

TEST(Controls, CheckBoxAndRadioGroupClickOnlyOnAChange) {
    TCheckBox box("CB");
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    // A new box is unchecked, so this is no change. The next two calls each flip it, which makes
    // two clicks and leaves it unchecked.
    box.SetChecked(false);
    box.SetChecked(true);
    box.UserClick();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box.Checked());

    // Unlike the list box below, the group raises its click for a selection made from code too, as
    // long as the index changes.
    TRadioGroup group("RG");
    group.SetItems({"a", "b", "c"});
    int groupClicks = 0;
    group.OnClick = [&] { ++groupClicks; };
    group.SetItemIndex(1);
    group.SetItemIndex(1);
    group.SetItemText(1, "B");  // renaming an item keeps it chosen and raises nothing
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(groupClicks, 1);
    group.SetEnabled(false);
    EXPECT_FALSE(group.UserSelect(2));
    EXPECT_EQ(group.ItemIndex(), 1);
}

// Code may move the selection freely without running OnClick; only a user's choice of another item
// does. An index of -1 means that nothing is selected.
TEST(Controls, ListBoxSelectionFromCodeRaisesNoClick) {
    TListBox list("LB");
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    list.SetItems({"a", "b"});
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(list.UserSelect(0));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(list.UserSelect(0));  // the same item again is no change
    EXPECT_EQ(clicks, 1);
    list.SetItemText(0, "A");
    EXPECT_EQ(list.ItemIndex(), 0);
    // With two items, 5 is outside the list and clears the selection instead of being held to the
    // last item.
    list.SetItemIndex(5);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.UserSelect(0));
}

// OnMirror also runs when the control is enabled or disabled, which raises no OnChange. That is
// why the expected order ends with a mirror alone.
TEST(Controls, MirrorRunsBeforeTheControlsOwnEvent) {
    TEdit edit("E");
    std::string order;
    edit.OnMirror = [&] { order += "mirror,"; };
    edit.OnChange = [&] { order += "change,"; };
    edit.SetText("x");
    edit.SetEnabled(false);
    EXPECT_EQ(order, "mirror,change,mirror,");
}

// The minus sign does not count as a digit of a group, and an empty separator turns grouping off.
// The text with \xA0 is written in pieces because a hex escape would take the digits after it as
// its own.
TEST(NumberText, GroupsThousands) {
    struct Case {
        std::int32_t value;
        const char* separator;
        const char* text;
    } cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {32000, ",", "32,000"},
        {65535, ".", "65.535"},
        {1234567, "\xA0",
         "1\xA0"
         "234\xA0"
         "567"},
        {-2500, ",", "-2,500"},
        {100000, "", "100000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatGroupedNumber(c.value, c.separator), c.text) << c.value;
    }
}

// Separators are dropped wherever they stand, so "3,2,000" reads as 32000. A space is accepted
// before the number but not after it. A number outside the range gives nothing: unlike the
// up-down, this function does not hold it to the nearest end.
TEST(NumberText, ReadsAWholeNumberInRangeOrNothing) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"2500", 2500},     {"2,500", 2500}, {"32,000", 32000},
        {" 300", 300},      {"+7", 7},       {"0", 0},
        {"3,2,000", 32000}, {"abc", {}},     {"", {}},
        {"12abc", {}},      {"300 ", {}},    {"32001", {}},
        {"-5", {}},         {"-", {}},       {"99999999999999999999", {}},
        {"1.5", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text, ",", 0, 32000), c.value) << '"' << c.text << '"';
    }
}

TEST(UpDown, WritesItsPositionIntoTheEditGroupedFromAThousandUp) {
    TEdit edit("E");
    TUpDown upDown("UD", edit, 0, 32000, 100);
    // Constructing the up-down already writes its position, 0, into the edit.
    EXPECT_EQ(edit.Text(), "0");
    upDown.SetPosition(999);
    EXPECT_EQ(edit.Text(), "999");
    upDown.SetPosition(2500);
    EXPECT_EQ(edit.Text(), "2,500");
    upDown.SetThousandsSeparator(".");
    upDown.SetPosition(40000);  // outside the range: shown and kept as it is
    EXPECT_EQ(edit.Text(), "40.000");
    EXPECT_EQ(upDown.Position(), 40000);
}

// The steps build on each other: "abc" and the empty text keep the 128 of the first step, while
// 257 is held to 256 and -1 to 0.
TEST(UpDown, ReadsTheEditBackHoldsNumbersToTheRangeAndKeepsItsPositionForOtherText) {
    TEdit edit("E");
    TUpDown upDown("UD", edit, 0, 256, 1);
    upDown.SetPosition(64);
    const struct {
        const char* typed;
        std::int32_t position;
    } steps[] = {{"128", 128}, {"abc", 128}, {"", 128}, {"257", 256}, {"255", 255}, {"-1", 0}};
    for (const auto& step : steps) {
        edit.UserEdit(step.typed);
        EXPECT_EQ(upDown.Position(), step.position) << step.typed;
    }
}

TEST(UpDown, ArrowsStepWithinTheRangeWithoutWrapping) {
    TEdit edit("E");
    TUpDown upDown("UD", edit, 0, 32000, 100);
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    // At the bottom already, so the edit's text stays the same and no change is raised.
    upDown.UserArrowDown();
    EXPECT_EQ(upDown.Position(), 0);
    EXPECT_EQ(changes, 0);
    upDown.UserArrowUp();
    EXPECT_EQ(edit.Text(), "100");
    EXPECT_EQ(changes, 1);
    edit.UserEdit("31,950");  // the arrow starts from what the edit holds
    // 31,950 and a step of 100 would be 32,050; the step is cut to the top, 32,000.
    upDown.UserArrowUp();
    EXPECT_EQ(edit.Text(), "32,000");
    upDown.UserArrowUp();
    EXPECT_EQ(upDown.Position(), 32000);
    upDown.SetEnabled(false);
    EXPECT_FALSE(upDown.UserArrowDown());
    EXPECT_EQ(upDown.Position(), 32000);
}

TEST(UpDown, TypedNumbersAreTakenUpToTheTypedMaximumAndTheArrowsKeepTheirRange) {
    TEdit edit("E");
    // The last argument is the highest number that typing may give; the arrows still end at
    // 32,000.
    TUpDown upDown("UD", edit, 0, 32000, 100, 86400000);
    const struct {
        const char* typed;
        std::int32_t position;
        const char* shown;  // in the edit once the position was read
    } steps[] = {
        {"60,000", 60000, "60,000"},
        {"86,400,000", 86400000, "86,400,000"},
        {"86,400,001", 86400000, "86,400,000"},  // held at the top, and shown so
        {"32001", 32001, "32001"},
        {"-1", 0, "0"},
        {"2147483648", 86400000, "86,400,000"},
        {"99999999999999999999", 86400000, "86,400,000"},
        {"1,000,000", 1000000, "1,000,000"},
        {"abc", 1000000, "abc"},
    };
    for (const auto& step : steps) {
        edit.UserEdit(step.typed);
        // Reading the position is what corrects the edit, so it must come before the check of the
        // text. A number within the limits is left as typed ("32001" gets no separator), one
        // outside is replaced by the limit, and text that is no number stays while the position
        // keeps its last value.
        EXPECT_EQ(upDown.Position(), step.position) << step.typed;
        EXPECT_EQ(edit.Text(), step.shown) << step.typed;
    }

    // Made last because it shares the edit and writes its own position into it.
    TUpDown plain("Plain", edit, 0, 256, 1);
    EXPECT_EQ(plain.TypedMax(), 256) << "without a typed maximum, typing keeps to the range";
    EXPECT_EQ(plain.TypedMin(), 0);
}

// The arrows step from the number shown, and an arrow at or beyond its end of the range leaves
// the number alone: a long pause is never cut to the arrows' top by a press of Up.
TEST(UpDown, ArrowsStepFromTheShownNumberAndStopAtTheirEnd) {
    const struct {
        const char* what;
        std::int32_t shown;
        bool up;
        std::int32_t after;
    } cases[] = {
        {"up below the top", 31950, true, 32000},
        {"up at the top", 32000, true, 32000},
        {"up above the top", 86400000, true, 86400000},
        {"down above the top", 86400000, false, 86399900},
        {"down just above the top", 32050, false, 31950},
        {"down near the bottom", 50, false, 0},
        {"down below the bottom", -500, false, -500},
        {"up below the bottom", -500, true, -400},
    };
    for (const auto& c : cases) {
        TEdit edit("E");
        TUpDown upDown("UD", edit, 0, 32000, 100, 86400000);
        // SetPosition does not hold a value to any range, which lets the cases start at -500,
        // below both the arrows' bottom and the typed one.
        upDown.SetPosition(c.shown);
        // An arrow that changes nothing still returns true; false is for a disabled control.
        EXPECT_TRUE(c.up ? upDown.UserArrowUp() : upDown.UserArrowDown()) << c.what;
        EXPECT_EQ(upDown.Position(), c.after) << c.what;
    }
}

// The wait's time: the arrows keep to 1..600,000, typing takes 0 (the launcher's default) and up
// to a day.
TEST(UpDown, ATypedMinimumBelowTheArrowsIsTaken) {
    // The arguments after the edit are the arrows' range, their step, and then the typed maximum
    // and minimum.
    TEdit edit("E");
    TUpDown upDown("UD", edit, 1, 600000, 1000, 86400000, 0);
    upDown.SetPosition(5000);
    edit.UserEdit("0");
    EXPECT_EQ(upDown.Position(), 0);
    upDown.UserArrowDown();
    EXPECT_EQ(upDown.Position(), 0) << "Down below the arrows' bottom";
    // From 0, below the arrows' range, Up adds a whole step and gives 1000; it does not stop at
    // the bottom, 1.
    upDown.UserArrowUp();
    EXPECT_EQ(upDown.Position(), 1000);
    edit.UserEdit("3,600,000");
    // 3,600,000 is above the arrows' top of 600,000, so Up leaves it, while Down takes one step of
    // 1000 from it and does not jump to the top.
    upDown.UserArrowUp();
    EXPECT_EQ(edit.Text(), "3,600,000");
    upDown.UserArrowDown();
    EXPECT_EQ(edit.Text(), "3,599,000");
}

// A bound button has no handler of its own here: it runs the item's OnClick, and disabling the
// item is enough to stop the button.
TEST(ToolButton, BoundButtonRunsItsMenuItemAndAnyMouseButtonReachesMouseUp) {
    TMenuItem item("New", "New", "Ctrl+N", Picture::New);
    int commands = 0;
    item.OnClick = [&] { ++commands; };
    TToolButton bound("TBNew", Picture::New, &item);
    bound.UserClick();
    EXPECT_EQ(commands, 1);
    item.SetEnabled(false);
    bound.UserClick();
    EXPECT_EQ(commands, 1);

    TToolButton save("TBSave", Picture::Save);
    int releases = 0;
    // Without a menu item the button reports the release through OnMouseUp, for the right and
    // middle buttons as well, until it is disabled itself.
    save.OnMouseUp = [&](TMouseButton) { ++releases; };
    save.UserClick(TMouseButton::Right);
    save.UserClick(TMouseButton::Middle);
    EXPECT_EQ(releases, 2);
    save.SetEnabled(false);
    save.UserClick();
    EXPECT_EQ(releases, 2);
}

}  // namespace
}  // namespace zorvi::editor::test_controls
