// Random sequences of user actions on random lists. After every action the list box, the shown
// section and the records must agree; after saving and loading again, every live record's values
// must be in the file under its name and no live record's section may be missing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "profile/section_names.h"
#include "editor_fixture.h"

namespace zorvi::editor::test::test_random_edit {
namespace {

// The values of a section that reach the file.
bool SameValues(const TSection& a, const TSection& b) {
    // The numbers and words are compared as the record holds them, not as the panel shows them, so
    // a disabled=2 or a window=MAX that was never stored from the panel must come back from the
    // file unchanged.
    return a.Name == b.Name && a.Disabled == b.Disabled && a.Program == b.Program &&
           a.Dir == b.Dir && a.Params == b.Params && a.PauseBefore == b.PauseBefore &&
           a.PauseAfter == b.PauseAfter && a.Priority == b.Priority && a.Window == b.Window &&
           a.FreeMem == b.FreeMem && a.Wait == b.Wait && a.WaitTimeout == b.WaitTimeout;
}

// One seeded run: a random list is written and loaded into a form, user actions are played on it
// with the invariants checked after each, and the saved file is read back by a second form and
// compared with the live records. Choices are drawn from rng_ alone, so a failing seed can be
// replayed with the same build; an added or removed draw shifts every later choice of that seed.
class RandomEdits {
public:
    RandomEdits(unsigned seed, const std::string& path) : rng_(seed), path_(path) {
        // The host is built before the form, so it gets the form's address only here, when both
        // exist.
        host_.form = &form_;
    }

    void Run(int actions) {
        WriteBytes(path_, RandomList());
        form_.InitializeEditor(path_, {});
        form_.FormShow();
        for (int i = 0; i < actions; ++i) {
            const int action = Pick(0, 19);
            SCOPED_TRACE("action " + std::to_string(i) + " kind " + std::to_string(action));
            Act(action);
            CheckInvariants();
            // A failed ASSERT leaves only the helper it stands in, so the loop has to look for it
            // and stop before acting on a broken state.
            if (::testing::Test::HasFatalFailure()) return;
        }
        SaveForGood();
        CheckFileHoldsLiveRecords();
    }

private:
    // Both ends are included: Pick(0, 3) gives 0, 1, 2 or 3.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    template <typename T>
    const T& OneOf(const std::vector<T>& items) {
        // The list must not be empty, or the range would run from 0 to -1. The result refers into
        // the list, so with a temporary vector it has to be used within the same full expression.
        return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
    }

    std::string RandomName() {
        // Variants in case, a leading blank and the empty name make renames run into both
        // refusals, the duplicate and the empty name.
        static const std::vector<std::string> names = {
            "Mail", "mail", "MAIL", "Notes", "notes", " Notes", "Games", "x", "X", "My App", ""};
        return OneOf(names);
    }

    std::string RandomText() {
        static const std::vector<std::string> texts = {
            "", "C:\\Apps\\a.exe", "/usr/bin/b", "-x y z", "D:\\", std::string(600, 'l') + "ong"};
        return OneOf(texts);
    }

    std::string RandomList() {
        static const std::vector<std::string> words = {"max", "MAX",  "min",  "hide", "norm",
                                                       "",    "idle", "high", "real", "weird"};
        std::string order, sections;
        const int count = Pick(0, 6);
        for (int i = 0; i < count; ++i) {
            // Names from the pool the user renames with, so renames reach the former names of
            // other records; now and then two that differ only by case.
            std::string name = RandomName();
            // The index keeps the replacement apart from the others: an empty name drawn for the
            // third section becomes S2.
            if (name.empty()) name = "S" + std::to_string(i);
            order += (i ? "," : "") + name;
            sections += "[" + name + "]\nprogram=" + RandomText() + "\ndir=" + RandomText() +
                        "\nwindow=" + OneOf(words) + "\npriority=" + OneOf(words) +
                        "\npause_before=" + std::to_string(Pick(0, 65535)) +
                        "\npause_after=" + std::to_string(Pick(0, 40000)) +
                        "\nfreemem=" + std::to_string(Pick(0, 300)) +
                        "\ndisabled=" + std::to_string(OneOf(std::vector<int>{0, 1, 2, 255})) +
                        "\nextra=kept\n" + RandomWaitLines();
        }
        // The temp key and the foreign section belong to no record; CheckFileHoldsLiveRecords
        // looks for them at the end, to show that saving keeps what the editor does not list.
        return "[config]\norder=" + order + "\nvisible=" + std::to_string(Pick(0, 1)) +
               "\ntemp=1\n" + sections + "[foreign]\nx=1\n";
    }

    // Most lists have no wait; the others any of the words, known or not, and timeouts in and out
    // of the panel's range.
    std::string RandomWaitLines() {
        static const std::vector<std::string> lines = {
            "",
            "",
            "",
            "wait=window\n",
            "wait=exit\nwait_timeout=5000\n",
            "wait=none\n",
            "wait=Exit\nwait_timeout=0\n",
            "wait_timeout=90000000\n",
            "wait=\nwait_timeout=-3\n",
        };
        return OneOf(lines);
    }

    void Act(int action) {
        TFormZorviEdit& f = form_;
        // The cases must cover the range that Run draws, 0 to 19. A kind with several numbers
        // comes up more often: a rename has 3 chances in 20, a selection 2. Results of the user
        // calls are ignored, because a control may be disabled at that moment.
        switch (action) {
            case 0:
            // Count() is one past the last index, so with three names the draw is 0 to 3 and 3
            // selects no existing item; an empty list still gets a draw of 0.
            case 1: f.LBSectionNames.UserSelect(Pick(0, f.LBSectionNames.Count())); break;
            case 2:
            case 16:
            case 17: f.ESectionName.UserEdit(RandomName()); break;
            case 3: f.EFileName.UserEdit(RandomText()); break;
            case 4: f.ECommandLine.UserEdit(RandomText()); break;
            case 5: f.CBDisabled.UserClick(); break;
            case 6: f.RGWindowPosition.UserSelect(Pick(0, 3)); break;
            case 7: f.RGPriority.UserSelect(Pick(0, 3)); break;
            case 8:
                f.EPauseBefore.UserEdit(
                    OneOf(std::vector<std::string>{"abc", "2,500", "31999", ""}));
                break;
            case 9: Pick(0, 1) ? f.UDPauseAfter.UserArrowUp() : f.UDFreeMegs.UserArrowDown(); break;
            case 10: f.BNewSection.UserClick(); break;
            case 11: f.BDeleteSection.UserClick(); break;
            case 12: f.BBUp.UserClick(); break;
            case 13: f.BBDown.UserClick(); break;
            case 14: f.Save1.UserClick(); break;
            case 15:
                // An answer is scripted only for a modified document, so a question about an
                // unmodified one fails the test.
                if (f.Modified) host_.confirmAnswers.push_back(Pick(0, 1) == 1);
                host_.openAnswers.push_back(path_);
                f.Open1.UserClick();
                // An answer left unused would be taken by a later question or dialog and hide that
                // it was unexpected.
                host_.confirmAnswers.clear();
                host_.openAnswers.clear();
                break;
            case 18: f.RGWait.UserSelect(Pick(0, 2)); break;
            case 19:
                if (Pick(0, 1)) {
                    f.EWaitTimeout.UserEdit(
                        OneOf(std::vector<std::string>{"60000", "1,500", "0", "86400001", "x"}));
                } else {
                    f.UDWaitTimeout.UserArrowDown();
                }
                break;
        }
        // Refused names are a normal outcome here, so these two messages pass and any other text
        // fails. Taking them after each action also leaves the record empty for the next.
        for (const std::string& message : host_.TakeMessages()) {
            ASSERT_TRUE(message == kMsgEmptyName || message == kMsgDuplicateName) << message;
        }
    }

    std::vector<const TSection*> Live() const {
        std::vector<const TSection*> live;
        for (const TSection& s : form_.Sections().Live()) live.push_back(&s);
        return live;
    }

    void CheckInvariants() {
        const std::vector<const TSection*> live = Live();
        // The counts must agree first, since the loop below uses the positions of the live records
        // as indexes into the list box.
        ASSERT_EQ(form_.LBSectionNames.Count(), static_cast<int>(live.size()));
        for (std::size_t i = 0; i < live.size(); ++i) {
            ASSERT_EQ(form_.LBSectionNames.Items()[i], live[i]->Name) << i;
        }
        if (live.empty()) {
            // With no live record nothing is selected, so the checks on the current section below
            // do not apply.
            ASSERT_FALSE(form_.ESectionName.Enabled());
            return;
        }
        const int selected = form_.LBSectionNames.ItemIndex();
        // Without this stop an index of -1 would turn into a huge unsigned position in the next
        // check.
        ASSERT_GE(selected, 0);
        ASSERT_EQ(form_.CurrentSection(), live[static_cast<std::size_t>(selected)]);
        ASSERT_EQ(form_.CurrentIndex(), selected);
        // This also runs straight after a rename, so a typed name has to reach the record and its
        // list item at once, even one that storing would refuse.
        ASSERT_EQ(form_.ESectionName.Text(), form_.CurrentSection()->Name);
        // The name count behind the duplicate check agrees with a walk over the live records.
        bool taken = false;
        const TSection* current = form_.CurrentSection();
        for (const TSection& s : form_.Sections().Live()) {
            // The current record is left out by its address, not its name, so another record with
            // the very same name still counts as taking it.
            taken = taken || (&s != current && SameSectionName(s.Name, current->Name));
        }
        ASSERT_EQ(form_.Sections().NameTaken(*form_.CurrentSection()), taken);
    }

    // Gives the shown section a name that no record bears, where it needs one, and saves.
    void SaveForGood() {
        // Storing fails while the name is empty or borne by another record. Fixed0 is not in the
        // name pool, so the first rename should be enough; the limit keeps a form that goes on
        // refusing from looping forever.
        for (int attempt = 0; !form_.StoreSection(form_.CurrentSection()); ++attempt) {
            ASSERT_LT(attempt, 3);
            form_.ESectionName.UserEdit("Fixed" + std::to_string(attempt));
            // The refusal's message is dropped here so that the check after saving sees only what
            // came later.
            host_.TakeMessages();
        }
        ASSERT_TRUE(form_.SaveFile(path_));
        ASSERT_TRUE(host_.TakeMessages().empty());
    }

    void CheckFileHoldsLiveRecords() {
        const std::vector<const TSection*> live = Live();
        std::unordered_map<std::string, int> bearers;
        // Counted by key, so that names which mean the same section fall together: Mail and mail
        // give one key with a count of 2, and neither has its values compared below.
        for (const TSection* s : live) ++bearers[SectionKey(s->Name)];

        // This host has no scripted answers, so a question or file dialog during loading fails the
        // test.
        ScriptedHost otherHost;
        TFormZorviEdit loaded(otherHost, system_);
        loaded.LoadFile(path_);
        std::vector<const TSection*> reread;
        for (const TSection& s : loaded.Sections().Records()) reread.push_back(&s);
        // The loaded form's records are all counted, deleted ones or not, against the live ones of
        // the edited form, so a deleted section that was still saved in the order would show up
        // here.
        ASSERT_EQ(reread.size(), live.size());
        for (std::size_t i = 0; i < live.size(); ++i) {
            // Names must return in the same order and spelling, even where records share a
            // section.
            ASSERT_EQ(reread[i]->Name, live[i]->Name) << i;
            EXPECT_TRUE(HasSection(path_, live[i]->Name)) << live[i]->Name;
            // Records that share a section share its values; a unique one must get its own back.
            if (bearers[SectionKey(live[i]->Name)] == 1) {
                EXPECT_TRUE(SameValues(*reread[i], *live[i])) << live[i]->Name;
            }
        }
        EXPECT_EQ(KeyIn(path_, "config", "temp"), "1");
        EXPECT_TRUE(HasSection(path_, "foreign"));
    }

    std::mt19937 rng_;
    std::string path_;
    ScriptedHost host_;
    ScriptedSystem system_;
    // Declared last because it is built from the host and the system; it is also destroyed before
    // them.
    TFormZorviEdit form_{host_, system_};
};

TEST(RandomEdits, LiveSectionsSurviveRandomEditingSavingAndLoading) {
    TempFolder folder;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed has a file of its own, so no run reads what another saved. Sixty seeds of 150
        // actions make up to 9,000 checked steps.
        RandomEdits(seed, folder.File("random" + std::to_string(seed) + ".zrv")).Run(150);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace zorvi::editor::test::test_random_edit
