// The section list: selecting, renaming while typing, adding, deleting and moving, with the list
// box, the shown section and the records kept in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace zorvi::editor::test::test_section_list {
namespace {

using SectionList = EditorTest;

// Walks the records themselves, so deleted ones show up as well, in their place and in
// parentheses: a deleted X reads "(X)", a deleted record without a name "()". Comparing this with
// Listed() shows whether the list box and the records still agree.
std::vector<std::string> RecordNames(const TFormZorviEdit& form) {
    std::vector<std::string> names;
    for (const TSection& s : form.Sections().Records()) {
        names.push_back(s.Deleted ? "(" + s.Name + ")" : s.Name);
    }
    return names;
}

// The hook notes the text of item 1 each time the list box is mirrored. Exactly two entries for
// two edits means that each keystroke reached the list box once, without waiting for the name to
// be stored.
TEST_F(SectionList, TypingRenamesTheSelectedItemAtEveryKeystrokeAndEnablesSave) {
    StartWith("[config]\norder=A,B\n");
    ASSERT_TRUE(Pick(1));
    std::vector<std::string> seen;
    form.LBSectionNames.OnMirror = [&] { seen.push_back(form.LBSectionNames.Items()[1]); };
    form.ESectionName.UserEdit("Bo");
    form.ESectionName.UserEdit("Bob");
    EXPECT_EQ(seen, (std::vector<std::string>{"Bo", "Bob"}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(form.CurrentSection()->Name, "Bob");
    EXPECT_TRUE(SaveEnabled());
}

TEST_F(SectionList, NewSectionIsAddedAtTheEndSelectedAndFocused) {
    Start();
    TypeName("First");
    form.FormShow();
    ASSERT_TRUE(Click(form.BNewSection));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"First", ""}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(form.CurrentIndex(), 1);
    // Head() is not a section itself: the first record is Head().Next, so the second, the new one,
    // is one step further.
    EXPECT_EQ(form.CurrentSection(), form.Sections().Head().Next->Next);
    EXPECT_EQ(form.RGWindowPosition.ItemIndex(), 0);
    EXPECT_EQ(form.RGPriority.ItemIndex(), 1);
    EXPECT_EQ(host.focusMoves.back(), "ESectionName");
    EXPECT_TRUE(SaveEnabled());
    // A new section with an empty name cannot be left, so nothing more is added.
    ASSERT_TRUE(Click(form.BNewSection));
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgEmptyName});
    EXPECT_EQ(Listed().size(), 2u);
}

// Deleting marks a record and leaves it in the chain, so list box positions and record positions
// drift apart. Here item 1 of the list box is the third record, and the name typed last must land
// there and not in the deleted unnamed one.
TEST_F(SectionList, ADeletedUnnamedSectionIsPassedOverByTheNextNewOne) {
    StartWith("[config]\norder=A\n");
    ASSERT_TRUE(Click(form.BNewSection));
    ASSERT_TRUE(Click(form.BDeleteSection));
    EXPECT_EQ(Listed(), std::vector<std::string>{"A"});
    EXPECT_EQ(form.ESectionName.Text(), "A");
    ASSERT_TRUE(Click(form.BNewSection));
    TypeName("B");
    EXPECT_EQ(RecordNames(form), (std::vector<std::string>{"A", "()", "B"}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
}

// The panel is not stored before a delete. Otherwise the empty name would raise a message, and
// "dropped" would replace the program "c" that the deleted record still holds.
TEST_F(SectionList, DeletingDropsTheEditsAndShowsTheFirstSection) {
    StartWith("[config]\norder=A,B,C\n[C]\nprogram=c\n");
    ASSERT_TRUE(Pick(2));
    form.EFileName.UserEdit("dropped");
    TypeName("");  // an empty name does not stop a delete
    ASSERT_TRUE(Click(form.BDeleteSection));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
    // The selection goes to the top of the list, not to B, the neighbour of the deleted section.
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(form.ESectionName.Text(), "A");
    EXPECT_EQ(form.Sections().Head().Next->Next->Next->Program, "c");
    EXPECT_TRUE(SaveEnabled());
}

TEST_F(SectionList, UpOnTheFirstAndDownOnTheLastChangeAndStoreNothing) {
    StartWith("[config]\norder=A,B\n");
    TypeName("");  // would be refused by any store
    // Typing has turned Save on. Showing the form again comes first so that the check after the
    // click tells what the click did, not what the typing did.
    form.FormShow();
    ASSERT_TRUE(Click(form.BBUp));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(SaveEnabled());
    Pick(1);  // any store would have refused the name
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgEmptyName});
    // Puts a valid name back, since the selection cannot leave the first section while its name is
    // empty.
    TypeName("A");
    ASSERT_TRUE(Pick(1));
    form.FormShow();
    ASSERT_TRUE(Click(form.BBDown));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
}

// Both moves come out as if the lower of two live neighbours were put right in front of the upper
// one. Up turns A (X) B C into B A (X) C, and Down on A turns that into B C A (X). The deleted X
// stays behind A both times and never costs a click of its own.
TEST_F(SectionList, MovesStepOverDeletedRecordsAndKeepTheMovedSectionSelected) {
    StartWith("[config]\norder=A,X,B,C\n[B]\nprogram=b\n");
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(Click(form.BDeleteSection));  // A (X) B C
    // With X gone from the list box, item 1 is B, the third record.
    ASSERT_TRUE(Pick(1));
    form.EFileName.UserEdit("b2");
    ASSERT_TRUE(Click(form.BBUp));  // one click takes B above A
    EXPECT_EQ(RecordNames(form), (std::vector<std::string>{"B", "A", "(X)", "C"}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(form.ESectionName.Text(), "B");
    EXPECT_EQ(form.EFileName.Text(), "b2");  // stored before the move
    EXPECT_TRUE(SaveEnabled());

    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(Click(form.BBDown));  // A goes below C, past the deleted X
    EXPECT_EQ(RecordNames(form), (std::vector<std::string>{"B", "C", "A", "(X)"}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(form.ESectionName.Text(), "A");
    EXPECT_EQ(form.CurrentSection()->Name, "A");
}

// A move that can take place stores the panel first, so the name check applies to it. B has A
// above it here, unlike the section at the top, where Up does nothing and even an empty name
// passes.
TEST_F(SectionList, MovingASectionWithAnEmptyNameIsRefused) {
    StartWith("[config]\norder=A,B\n");
    ASSERT_TRUE(Pick(1));
    TypeName("");
    ASSERT_TRUE(Click(form.BBUp));
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgEmptyName});
    // The empty name is already in the record, because typing writes it there at once. The check
    // holds back the move, not the typing.
    EXPECT_EQ(RecordNames(form), (std::vector<std::string>{"A", ""}));
    EXPECT_EQ(Selected(), 1);
}

TEST_F(SectionList, RepeatedNamesEachSelectTheirOwnRecord) {
    StartWith("[config]\norder=Dup,Dup\n[Dup]\nprogram=same\n");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Dup", "Dup"}));
    // True although the selection stays on item 0: the result does not tell whether the form
    // accepted the change, so the selection and the message are checked separately.
    EXPECT_TRUE(Pick(1));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgDuplicateName});
    TypeName("First");
    ASSERT_TRUE(Pick(1));
    // Compares the record's address, not its name, to prove that item 1 leads to the second record
    // and not to the first one that was read as Dup.
    EXPECT_EQ(form.CurrentSection(), form.Sections().Head().Next->Next);
    TypeName("Second");
    EXPECT_EQ(RecordNames(form), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"First", "Second"}));
}

// The empty entry between A and B makes no record, so the new section is item 2 and the third
// record. Counting that entry would put the selection one place off, and the typed name into the
// wrong record.
TEST_F(SectionList, NewSectionAfterAnEntryWithoutANameIsTheOneShown) {
    StartWith("[config]\norder=A,,B\n");
    ASSERT_TRUE(Click(form.BNewSection));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(form.CurrentSection(), form.Sections().Head().Next->Next->Next);
    TypeName("New");
    EXPECT_EQ(RecordNames(form), (std::vector<std::string>{"A", "B", "New"}));
    EXPECT_EQ(Listed(), RecordNames(form));
}

// Entries without a name make no records, however many there are: a list of commas is empty.
TEST_F(SectionList, EntriesWithoutANameMakeNoRecords) {
    // 200000 commas part 200001 entries, and only one of them has a name.
    StartWith("[config]\norder=" + std::string(100000, ',') + "A" + std::string(100000, ',') +
              "\n");
    EXPECT_EQ(Listed(), std::vector<std::string>{"A"});
    EXPECT_EQ(RecordNames(form), std::vector<std::string>{"A"});
}

TEST_F(SectionList, FillingAListWhoseRecordsAreAllDeletedSelectsNothing) {
    StartWith("[config]\norder=A\n[A]\nprogram=a\n");
    // Deletes through the records and not through the button, so the list box still shows A until
    // it is filled again.
    form.Sections().Delete(*form.Sections().LiveAt(0));
    form.FillSectionList();
    EXPECT_EQ(form.LBSectionNames.Count(), 0);
    // -1 stands for no selection. The fill must not select item 0 of an empty list.
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(form.EFileName.Text(), "a");  // the panel keeps what it showed
}

}  // namespace
}  // namespace zorvi::editor::test::test_section_list
