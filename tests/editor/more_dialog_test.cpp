// The More... button: the dialog filled from the shown section's start_when, start_timeout and
// only_if, what OK writes back (and only OK, and only a real change), the words that the dialog
// does not show kept in their place, and when the button is greyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/access_keys.h"
#include "editor/language_table.h"
#include "editor_fixture.h"
#include "list_format/condition_words.h"

namespace zorvi::editor::test::test_more_dialog {
namespace {

using list_format::ConditionWord;

// Section S holds the nine keys that every save writes, so that a save leaves their lines as they
// are; lines follow them.
std::string ListWith(const std::string& program, const std::string& lines) {
    return "[config]\norder=S\nvisible=1\n[S]\nprogram=" + program +
           "\ndir=\nparams=\npriority=norm\nwindow=norm\npause_before=0\npause_after=0\n"
           "disabled=0\nfreemem=0\n" +
           lines;
}

// The ticked words of a group as a list would hold them: "idle bus:org.x".
std::string Ticked(const std::vector<TConditionTick>& ticks) {
    std::string text;
    for (const TConditionTick& tick : ticks) {
        if (!tick.Ticked) continue;
        if (!text.empty()) text += ' ';
        text += list_format::ConditionText(list_format::MakeCondition(tick.Word, tick.Argument));
    }
    return text;
}

// What the user does to one tick: ticks or unticks it, and types a name into its field.
void Set(std::vector<TConditionTick>& ticks, ConditionWord word, bool ticked,
         const std::string& argument = {}) {
    for (TConditionTick& tick : ticks) {
        if (tick.Word != word) continue;
        tick.Ticked = ticked;
        if (tick.TakesArgument) tick.Argument = argument;
        return;
    }
    ADD_FAILURE() << "no tick for the word";
}

// A form of its own for one case of a table, started on a list whose section S has these lines.
struct CaseEditor {
    CaseEditor(ScriptedSystem& system, const std::string& file, const std::string& lines)
        : path(file), form(host, system) {
        WriteBytes(path, ListWith("p", lines));
        form.InitializeEditor(path, {});
        form.FormShow();
    }
    // Opens the dialog and answers it: what the user does in it, then OK or Cancel.
    void Run(std::function<void(TMoreChoice&)> edit, bool ok) {
        host.moreAnswers.push_back({std::move(edit), ok});
        ASSERT_TRUE(form.BMore.UserClick());
    }

    std::string path;
    ScriptedHost host;
    TFormZorviEdit form;
};

class MoreDialog : public EditorTest {
protected:
    std::string Open(const std::string& lines) { return StartWith(ListWith("p", lines)); }
    // Opens the dialog and answers it; whether it was shown.
    bool RunDialog(std::function<void(TMoreChoice&)> edit, bool ok = true) {
        host.moreAnswers.push_back({std::move(edit), ok});
        const std::size_t runs = host.moreRuns.size();
        form.BMore.UserClick();
        return host.moreRuns.size() > runs;
    }
    void Save() {
        ASSERT_TRUE(form.Save1.UserClick());
        EXPECT_TRUE(host.TakeMessages().empty());
    }
};

TEST_F(MoreDialog, TheDialogShowsTheSectionsWordsAndTimeout) {
    const struct {
        const char* what;
        const char* lines;
        const char* startWhen;  // the ticked words, as a list holds them
        const char* timeout;
        const char* onlyIf;
    } cases[] = {
        {"no keys", "", "", "60,000", ""},
        {"plain words", "start_when=idle,network\nonly_if=ac_power session:wayland not_running\n",
         "idle network", "60,000", "ac_power session:wayland not_running"},
        {"every plain word", "start_when=network tray idle\nonly_if=battery session:x11\n",
         "idle tray network", "60,000", "battery session:x11"},
        {"names and paths with blanks",
         "start_when=bus:org.kde.StatusNotifierWatcher\n"
         "only_if=exists:\"/media/My Disk\" host:box desktop:\"KDE, GNOME\"\n",
         "bus:org.kde.StatusNotifierWatcher", "60,000",
         "host:box desktop:\"KDE, GNOME\" exists:\"/media/My Disk\""},
        {"unknown words are not shown", "start_when=soon idle bus: IDLE\nonly_if=host: x11\n",
         "idle", "60,000", ""},
        {"the first of two names", "only_if=host:a host:b\n", "", "60,000", "host:a"},
        {"a timeout", "start_when=tray\nstart_timeout=5000\n", "tray", "5,000", ""},
        {"a timeout of 0", "start_timeout=0\n", "", "0", ""},
        {"a negative timeout", "start_timeout=-250\n", "", "-250", ""},
        {"empty keys", "start_when=\nonly_if=\nstart_timeout=\n", "", "60,000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CaseEditor edit(system, folder.File("show.zrv"), c.lines);
        edit.Run(nullptr, false);
        ASSERT_EQ(edit.host.moreRuns.size(), 1u);
        const TMoreChoice& shown = edit.host.moreRuns[0];
        EXPECT_EQ(Ticked(shown.StartWhen), c.startWhen);
        EXPECT_EQ(shown.Timeout, c.timeout);
        EXPECT_EQ(Ticked(shown.OnlyIf), c.onlyIf);
        EXPECT_FALSE(edit.form.Modified);
    }
}

// Every word of the tables has its tick, in the tables' order, with its caption and its access
// key; the captions come from the form's texts and the dialog is named after the section.
TEST_F(MoreDialog, EveryWordHasATickWithItsCaptionAndAnAccessKeyOfItsOwn) {
    Open("");
    ASSERT_TRUE(RunDialog(nullptr, false));
    const TMoreChoice& shown = host.moreRuns[0];
    EXPECT_EQ(shown.Caption, "S - More settings");
    EXPECT_EQ(shown.OkCaption, "OK");
    EXPECT_EQ(shown.CancelCaption, "Cancel");
    EXPECT_EQ(shown.StartWhenTitle, list_format::StartWhenTitle().caption);
    EXPECT_EQ(shown.OnlyIfTitle, list_format::OnlyIfTitle().caption);
    std::string keys;
    const auto check = [&](const std::vector<TConditionTick>& ticks,
                           std::span<const list_format::ConditionWordRow> rows) {
        ASSERT_EQ(ticks.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(ticks[i].Word, rows[i].word);
            EXPECT_EQ(ticks[i].TakesArgument, rows[i].takesArgument);
            EXPECT_EQ(WithoutMnemonics(ticks[i].Caption), rows[i].caption);
            const std::size_t mark = ticks[i].Caption.find('&');
            ASSERT_NE(mark, std::string::npos) << rows[i].caption;
            keys += static_cast<char>(std::tolower(ticks[i].Caption[mark + 1]));
        }
    };
    check(shown.StartWhen, list_format::StartWhenWords());
    check(shown.OnlyIf, list_format::OnlyIfWords());
    ASSERT_NE(shown.TimeoutCaption.find('&'), std::string::npos);
    keys +=
        static_cast<char>(std::tolower(shown.TimeoutCaption[shown.TimeoutCaption.find('&') + 1]));
    std::string unique = keys;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << keys;
}

TEST_F(MoreDialog, OkWritesWhatTheUserChangedAndKeepsTheWordsItDoesNotShowInTheirPlace) {
    const char* kMissing = "<missing>";
    const struct {
        const char* what;
        const char* lines;
        std::function<void(TMoreChoice&)> edit;
        const char* startWhen;  // in the saved file
        const char* timeout;
        const char* onlyIf;
    } cases[] = {
        {"a word ticked", "", [](TMoreChoice& c) { Set(c.StartWhen, ConditionWord::Tray, true); },
         "tray", kMissing, kMissing},
        {"words ticked in both groups", "",
         [](TMoreChoice& c) {
             Set(c.OnlyIf, ConditionWord::NotRunning, true);
             Set(c.OnlyIf, ConditionWord::AcPower, true);
             Set(c.StartWhen, ConditionWord::Bus, true, "org.freedesktop.Notifications");
         },
         "bus:org.freedesktop.Notifications", kMissing, "ac_power not_running"},
        {"a path with blanks", "",
         [](TMoreChoice& c) { Set(c.OnlyIf, ConditionWord::Exists, true, "/media/My Disk"); },
         kMissing, kMissing, "exists:\"/media/My Disk\""},
        {"a word unticked between unknown ones", "start_when=soon, idle tray later\n",
         [](TMoreChoice& c) { Set(c.StartWhen, ConditionWord::Idle, false); }, "soon tray later",
         kMissing, kMissing},
        {"a new word after the kept ones", "only_if=host:a fast host:b\n",
         [](TMoreChoice& c) { Set(c.OnlyIf, ConditionWord::Battery, true); }, kMissing, kMissing,
         "host:a fast host:b battery"},
        {"the first name changed in its place, the second kept", "only_if=host:a fast host:b\n",
         [](TMoreChoice& c) { Set(c.OnlyIf, ConditionWord::Host, true, "my box"); }, kMissing,
         kMissing, "host:\"my box\" fast host:b"},
        {"every word unticked leaves the key empty", "start_when=idle\nonly_if=battery\n",
         [](TMoreChoice& c) {
             Set(c.StartWhen, ConditionWord::Idle, false);
             Set(c.OnlyIf, ConditionWord::Battery, false);
         },
         "", kMissing, ""},
        {"a word ticked without a name is left out", "only_if=desktop:KDE battery\n",
         [](TMoreChoice& c) {
             Set(c.OnlyIf, ConditionWord::Desktop, true, "");
             Set(c.StartWhen, ConditionWord::Bus, true, "");
             Set(c.StartWhen, ConditionWord::Network, true);
         },
         "network", kMissing, "battery"},
        {"a timeout typed", "start_when=idle\n", [](TMoreChoice& c) { c.Timeout = "120,000"; },
         "idle", "120000", kMissing},
        {"a timeout of 0 typed", "", [](TMoreChoice& c) { c.Timeout = "0"; }, kMissing, "0",
         kMissing},
        {"a negative timeout typed is held at 0", "start_timeout=9000\n",
         [](TMoreChoice& c) { c.Timeout = "-5"; }, kMissing, "0", kMissing},
        {"a huge timeout typed is held at a day", "",
         [](TMoreChoice& c) { c.Timeout = "99999999999999"; }, kMissing, "86400000", kMissing},
        {"an emptied timeout is the default again", "start_timeout=9000\n",
         [](TMoreChoice& c) { c.Timeout = " "; }, kMissing, "60000", kMissing},
        {"a negative timeout of the list passes through", "start_timeout=-250\n",
         [](TMoreChoice& c) { Set(c.StartWhen, ConditionWord::Idle, true); }, "idle", "-250",
         kMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CaseEditor edit(system, folder.File("ok.zrv"), c.lines);
        edit.Run(c.edit, true);
        EXPECT_TRUE(edit.form.Modified);
        EXPECT_TRUE(edit.form.Save1.Enabled());
        ASSERT_TRUE(edit.form.Save1.UserClick());
        EXPECT_TRUE(edit.host.TakeMessages().empty());
        EXPECT_EQ(KeyIn(edit.path, "S", "start_when"), c.startWhen);
        EXPECT_EQ(KeyIn(edit.path, "S", "start_timeout"), c.timeout);
        EXPECT_EQ(KeyIn(edit.path, "S", "only_if"), c.onlyIf);
    }
}

// OK with nothing changed, or with changes that come back to where they were, marks nothing, and
// the list's own spelling of its words stays byte for byte.
TEST_F(MoreDialog, OkWithoutAChangeMarksNothingAndKeepsTheListsSpelling) {
    const struct {
        const char* what;
        const char* lines;
        std::function<void(TMoreChoice&)> edit;
    } cases[] = {
        {"no keys", "", nullptr},
        {"commas and quotes", "start_when=idle,\"tray\"  bus:\"org.a\"\nonly_if=host:a,host:b\n",
         nullptr},
        {"unticked and ticked again",
         "start_when=idle\nonly_if=exists:\"/media/My Disk\"\nstart_timeout=5000\n",
         [](TMoreChoice& c) {
             Set(c.StartWhen, ConditionWord::Idle, false);
             Set(c.StartWhen, ConditionWord::Idle, true);
             Set(c.OnlyIf, ConditionWord::Exists, true, "/media/My Disk");
             c.Timeout = "5000";
         }},
        {"a ticked word without a name that was not there", "",
         [](TMoreChoice& c) { Set(c.OnlyIf, ConditionWord::Host, true, ""); }},
        {"a timeout typed as it was", "start_timeout=0\n", [](TMoreChoice& c) { c.Timeout = "0"; }},
        {"a timeout that is no number keeps the old", "start_timeout=9000\n",
         [](TMoreChoice& c) { c.Timeout = "soon"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CaseEditor edit(system, folder.File("same.zrv"), c.lines);
        edit.Run(c.edit, true);
        EXPECT_FALSE(edit.form.Modified);
        EXPECT_FALSE(edit.form.Save1.Enabled());
        // Saved with another change, only that change reaches the file.
        ASSERT_TRUE(edit.form.EFileName.UserEdit("q"));
        ASSERT_TRUE(edit.form.Save1.UserClick());
        EXPECT_EQ(ReadBytes(edit.path), ListWith("q", c.lines));
    }
}

TEST_F(MoreDialog, CancelChangesNothing) {
    const std::string lines = "start_when=idle\nonly_if=host:a\n";
    const std::string path = Open(lines);
    ASSERT_TRUE(RunDialog(
        [](TMoreChoice& c) {
            Set(c.StartWhen, ConditionWord::Idle, false);
            Set(c.OnlyIf, ConditionWord::Host, true, "b");
            c.Timeout = "1";
        },
        false));
    EXPECT_FALSE(form.Modified);
    EXPECT_FALSE(SaveEnabled());
    // A second run shows the section as it was.
    ASSERT_TRUE(RunDialog(nullptr, false));
    EXPECT_EQ(Ticked(host.moreRuns[1].StartWhen), "idle");
    EXPECT_EQ(Ticked(host.moreRuns[1].OnlyIf), "host:a");
    EXPECT_EQ(host.moreRuns[1].Timeout, "60,000");
    ASSERT_TRUE(form.EFileName.UserEdit("q"));
    Save();
    EXPECT_EQ(ReadBytes(path), ListWith("q", lines));
}

// The dialog edits the section the panel shows: after a change of section, that one's words.
TEST_F(MoreDialog, EachSectionHasItsOwnWords) {
    StartWith("[config]\norder=A,B\n[A]\nprogram=a\nonly_if=battery\n[B]\nprogram=b\n");
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(RunDialog([](TMoreChoice& c) { Set(c.OnlyIf, ConditionWord::AcPower, true); }));
    EXPECT_EQ(host.moreRuns[0].Caption, "B - More settings");
    EXPECT_EQ(Ticked(host.moreRuns[0].OnlyIf), "");
    ASSERT_TRUE(Pick(0));
    ASSERT_TRUE(RunDialog(nullptr, false));
    EXPECT_EQ(Ticked(host.moreRuns[1].OnlyIf), "battery");
    Save();
    EXPECT_EQ(KeyIn(form.CurrentFileName, "A", "only_if"), "battery");
    EXPECT_EQ(KeyIn(form.CurrentFileName, "B", "only_if"), "ac_power");
}

// The button is one of the settings: greyed with them while no section is listed or the section
// is disabled, and a click on it then opens nothing.
TEST_F(MoreDialog, TheButtonIsGreyedExactlyWhenTheSettingsAre) {
    Open("");
    const auto expectLikeTheSettings = [&](const char* what, bool enabled) {
        SCOPED_TRACE(what);
        EXPECT_EQ(form.EFileName.Enabled(), enabled);
        EXPECT_EQ(form.RGWait.Enabled(), enabled);
        EXPECT_EQ(form.BMore.Enabled(), enabled);
        EXPECT_EQ(RunDialog(nullptr, false), enabled);
        if (!enabled) host.moreAnswers.clear();
    };
    expectLikeTheSettings("a section shown", true);
    ASSERT_TRUE(form.CBDisabled.UserClick());
    expectLikeTheSettings("the section disabled", false);
    ASSERT_TRUE(form.CBDisabled.UserClick());
    expectLikeTheSettings("enabled again", true);
    ASSERT_TRUE(Click(form.BDeleteSection));
    ASSERT_EQ(form.LBSectionNames.Count(), 0);
    expectLikeTheSettings("no section listed", false);
    ASSERT_TRUE(Click(form.BNewSection));
    expectLikeTheSettings("a new section", true);
}

TEST_F(MoreDialog, ADisabledSectionFromTheListGreysTheButton) {
    StartWith("[config]\norder=A\n[A]\nprogram=a\ndisabled=1\n");
    EXPECT_FALSE(form.BMore.Enabled());
}

// A new section's words reach the file under its name with the rest of its keys.
TEST_F(MoreDialog, ANewSectionsWordsAreSaved) {
    const std::string path = Open("");
    AddSection("Late", "l");
    ASSERT_TRUE(RunDialog([](TMoreChoice& c) {
        Set(c.StartWhen, ConditionWord::Network, true);
        c.Timeout = "30000";
    }));
    Save();
    EXPECT_EQ(KeyIn(path, "Late", "start_when"), "network");
    EXPECT_EQ(KeyIn(path, "Late", "start_timeout"), "30000");
    EXPECT_EQ(KeyIn(path, "S", "start_when"), "<missing>");
}

TEST(AccessKeys, EachCaptionGetsALetterNoOtherHas) {
    const struct {
        std::vector<std::string> captions;
        std::vector<std::string> marked;
    } cases[] = {
        {{"On AC power", "On battery"}, {"&On AC power", "On &battery"}},
        {{"Idle", "idle too", "I i"}, {"&Idle", "idle &too", "I i"}},
        {{"The &end", "The start"}, {"The &end", "&The start"}},  // a mark given is kept first
        {{"Tom && Jerry", "T"}, {"&Tom && Jerry", "T"}},
        {{"(ms):", "10 s"}, {"(&ms):", "&10 s"}},
        {{"", "x"}, {"", "&x"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> captions = c.captions;
        std::vector<std::string*> pointers;
        for (std::string& caption : captions) pointers.push_back(&caption);
        MarkAccessKeys(pointers);
        EXPECT_EQ(captions, c.marked);
    }
}

}  // namespace
}  // namespace zorvi::editor::test::test_more_dialog
