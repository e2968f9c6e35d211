// File > Import autostart entries: the programs that the desktop starts at login, chosen in a
// dialog, become sections at the end of the list; their entries are turned off on request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace zorvi::editor::test::test_autostart_import {
namespace {

using Answer = ScriptedHost::AutostartAnswer;

// Two sections in a fixed order, so imported ones are expected from index 2 on. "Mail" is there to
// clash with the scanned program "mail", which differs from it in letter case alone.
constexpr const char* kList =
    "[config]\norder=Mail,Backup\n[Mail]\nprogram=/bin/mail\n[Backup]\nprogram=/bin/backup\n";

// Fills every field from the two names, so a mixed-up field shows in a test: "clock" gives
// /usr/bin/clock, the folder /home/u/clock and the entry clock.desktop. The display name and the
// entry name differ on purpose: messages carry the first, system.turnedOff records the second.
autostart::AutostartProgram Program(const std::string& name, const std::string& entryName) {
    autostart::AutostartProgram program;
    program.name = name;
    program.program = "/usr/bin/" + entryName;
    program.directory = "/home/u/" + entryName;
    program.params = "--from " + entryName;
    program.file = "/home/u/.config/autostart/" + entryName + ".desktop";
    program.userEntry = true;
    program.entryName = entryName + ".desktop";
    return program;
}

// The scan is prepared in the constructor, so a test may still change system.autostartScan before
// it calls Import(). The dialog's answers are queued in host.autostartAnswers, also before
// Import(). Ticks in an answer follow the order of the four programs here.
class ImportAutostart : public EditorTest {
protected:
    ImportAutostart() {
        // Named like a section of the list (in other letter case), like the list's own section,
        // and once plainly.
        system.autostartScan.programs = {Program("Clock", "clock"), Program("mail", "mailer"),
                                         Program("config", "conf"), Program("Notes", "notes")};
        // A skipped entry beside programs that can be imported: the tests below that expect no
        // message also show that the reasons are told just when nothing is left to import.
        system.autostartScan.skipped = {{"/etc/xdg/autostart/x.desktop", "hidden"}};
    }
    // The result says that the menu item took the click, not that anything was imported: a
    // cancelled dialog gives true as well.
    bool Import() { return form.ImportAutostart1.UserClick(); }
    // Compares the whole name, letter case included. Null means that the list has no such section,
    // which a test uses to show that an unticked entry stayed out.
    const TSection* Record(const std::string& name) {
        for (const TSection& record : form.Sections().Live()) {
            if (record.Name == name) return &record;
        }
        return nullptr;
    }
};

TEST_F(ImportAutostart, TheItemIsAPlainItemThatOpensNothingBeforeItIsChosen) {
    EXPECT_EQ(form.ImportAutostart1.Caption(), "&Import autostart entries...");
    EXPECT_FALSE(form.ImportAutostart1.Checkable());
    Start();
    EXPECT_TRUE(host.autostartRuns.empty());
}

// Both cases scan no program and differ only in the skipped entries. Each of these adds a line of
// its own, "file: reason", to the one message.
TEST_F(ImportAutostart, NothingToImportIsToldWithTheReasonsAndChangesNothing) {
    const struct {
        const char* what;
        std::vector<autostart::SkippedEntry> skipped;
        const char* message;
    } cases[] = {
        {"no entry at all", {}, "The desktop starts no program at login that could be imported."},
        {"entries passed over",
         {{"/etc/xdg/autostart/a.desktop", "hidden"}, {"b.desktop", "ours"}},
         "The desktop starts no program at login that could be imported.\n"
         "/etc/xdg/autostart/a.desktop: hidden\nb.desktop: ours"},
    };
    for (const auto& c : cases) {
        // Replaces the four programs of the fixture; with any of them left, the dialog would run
        // instead of the message.
        system.autostartScan = {{}, c.skipped};
        StartWith(kList);
        ASSERT_TRUE(Import()) << c.what;
        EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_TRUE(host.autostartRuns.empty()) << c.what;
        EXPECT_EQ(Listed(), (std::vector<std::string>{"Mail", "Backup"})) << c.what;
        EXPECT_FALSE(form.Modified) << c.what;
    }
}

// The dialog is cancelled, as the test is about what it was given: the host keeps each choice it
// was shown in autostartRuns, whatever the answer.
TEST_F(ImportAutostart, TheDialogShowsEveryEntryTickedAndTurnOffUnticked) {
    StartWith(kList);
    host.autostartAnswers = {std::nullopt};
    ASSERT_TRUE(Import());
    ASSERT_EQ(host.autostartRuns.size(), 1u);
    const TAutostartChoice& shown = host.autostartRuns[0];
    EXPECT_EQ(shown.Caption, "Import autostart entries");
    EXPECT_EQ(shown.TurnOffCaption, "Turn off the imported entries when the list is saved");
    // Turning entries off has to be asked for; an import confirmed without a further click leaves
    // the desktop's entries as they are.
    EXPECT_FALSE(shown.TurnOff);
    ASSERT_EQ(shown.Entries.size(), 4u);
    for (std::size_t i = 0; i < shown.Entries.size(); ++i) {
        const autostart::AutostartProgram& program = system.autostartScan.programs[i];
        EXPECT_EQ(shown.Entries[i].Name, program.name) << i;
        EXPECT_EQ(shown.Entries[i].Program, program.program) << i;
        EXPECT_EQ(shown.Entries[i].Source, program.file) << i;
        EXPECT_TRUE(shown.Entries[i].Chosen) << i;
    }
}

// An Answer holds a tick for each entry and then the turn-off box. The second case sets that box
// with no entry ticked, so the box by itself must neither mark the list as changed nor turn
// anything off.
TEST_F(ImportAutostart, CancelOrNothingTickedChangesNothing) {
    const struct {
        const char* what;
        std::optional<Answer> answer;
    } cases[] = {
        {"Cancel", std::nullopt},
        {"OK with nothing ticked", Answer{{false, false, false, false}, true}},
    };
    for (const auto& c : cases) {
        const std::string path = StartWith(kList);
        host.autostartAnswers = {c.answer};
        ASSERT_TRUE(Import()) << c.what;
        EXPECT_EQ(Listed(), (std::vector<std::string>{"Mail", "Backup"})) << c.what;
        EXPECT_EQ(Selected(), 0) << c.what;
        EXPECT_FALSE(form.Modified) << c.what;
        EXPECT_FALSE(SaveEnabled()) << c.what;
        EXPECT_TRUE(system.turnedOff.empty()) << c.what;
        EXPECT_TRUE(host.TakeMessages().empty()) << c.what;
        // The file is compared byte for byte, so even a rewrite with the same keys in another
        // layout would show.
        EXPECT_EQ(ReadBytes(path), kList) << c.what;
    }
}

// A number is added to a name that is taken: "mail" meets "Mail", which counts as equal in spite
// of the letter case, and becomes "mail 2"; "config" would collide with the list's own [config]
// section and becomes "config 2". "Notes" is free and stays.
TEST_F(ImportAutostart, OkAppendsTheTickedEntriesInOrderUnderUniqueNames) {
    StartWith(kList);
    // The first tick is off, so Clock is left out and the other three keep their order from the
    // scan.
    host.autostartAnswers = {Answer{{false, true, true, true}, false}};
    ASSERT_TRUE(Import());
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"Mail", "Backup", "mail 2", "config 2", "Notes"}));
    EXPECT_EQ(Record("Clock"), nullptr);
    for (const auto& [name, entry] :
         {std::pair{"mail 2", "mailer"}, {"config 2", "conf"}, {"Notes", "notes"}}) {
        const TSection* record = Record(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->Program, std::string("/usr/bin/") + entry) << name;
        EXPECT_EQ(record->Dir, std::string("/home/u/") + entry) << name;
        EXPECT_EQ(record->Params, std::string("--from ") + entry) << name;
        // From here on the values have no source in the autostart entry: a new section gets the
        // defaults, with no pause, no memory limit and not disabled.
        EXPECT_EQ(record->Window, "norm") << name;
        EXPECT_EQ(record->Priority, "norm") << name;
        EXPECT_EQ(record->PauseBefore, 0) << name;
        EXPECT_EQ(record->PauseAfter, 0) << name;
        EXPECT_EQ(record->Disabled, 0) << name;
        EXPECT_EQ(record->FreeMem, 0) << name;
    }
    // The first imported section is selected: Mail is 0 and Backup 1, so "mail 2" is 2, and the
    // panel shows its values.
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(form.ESectionName.Text(), "mail 2");
    EXPECT_EQ(form.EFileName.Text(), "/usr/bin/mailer");
    EXPECT_TRUE(form.Modified);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(system.turnedOff.empty());
    EXPECT_TRUE(host.TakeMessages().empty());
}

// Checks the file rather than the records: the order key has to name the new sections under their
// changed names, and the two old sections must come through the save unaltered.
TEST_F(ImportAutostart, SavingWritesTheNewSectionsAndTheOrder) {
    const std::string path = StartWith(kList);
    host.autostartAnswers = {Answer{{true, true, false, false}, false}};
    ASSERT_TRUE(Import());
    ASSERT_TRUE(form.Save1.UserClick());
    EXPECT_EQ(KeyIn(path, "config", "order"), "Mail,Backup,Clock,mail 2");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {
        {"Clock", "program", "/usr/bin/clock"}, {"Clock", "dir", "/home/u/clock"},
        {"Clock", "params", "--from clock"},    {"Clock", "window", "norm"},
        {"Clock", "priority", "norm"},          {"mail 2", "program", "/usr/bin/mailer"},
        {"Mail", "program", "/bin/mail"},       {"Backup", "program", "/bin/backup"},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(KeyIn(path, k.section, k.key), k.value) << k.section << "." << k.key;
    }
    // The entry "config" was not ticked, so no section may be written for it, under either name.
    EXPECT_FALSE(HasSection(path, "config 2"));
    EXPECT_FALSE(form.Modified);
}

// A new list starts with one blank section. The import takes its place, so the first imported
// section lands at index 0 and no empty one is saved along with it.
TEST_F(ImportAutostart, ANewListTakesTheImportInPlaceOfItsBlankSection) {
    Start();
    host.autostartAnswers = {Answer{{true, false, false, true}, false}};
    ASSERT_TRUE(Import());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Clock", "Notes"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(host.TakeMessages().empty());
    // The new list has no file yet, so Save asks for one; the answer must be queued before the
    // click.
    host.saveAnswers = {folder.File("new.zrv")};
    ASSERT_TRUE(form.Save1.UserClick());
    EXPECT_EQ(KeyIn(folder.File("new.zrv"), "config", "order"), "Clock,Notes");
}

// Import first stores the section on the panel, and a name used twice cannot be stored. The user
// is told and no dialog opens.
TEST_F(ImportAutostart, AnUnsavableSectionOnThePanelStopsTheImportBeforeTheScan) {
    StartWith(kList);
    TypeName("Backup");  // the first section now bears the second's name
    // Drops whatever the typing may have raised, so that the check below sees just the message of
    // the import.
    host.TakeMessages();
    ASSERT_TRUE(Import());
    EXPECT_EQ(host.TakeMessages(), std::vector<std::string>{kMsgDuplicateName});
    EXPECT_TRUE(host.autostartRuns.empty());
}

TEST_F(ImportAutostart, TurnOffTurnsOffTheImportedEntriesWhenTheListIsSaved) {
    const std::string path = StartWith(kList);
    std::string savedAtTurnOff;
    // Reads the list's file at the moment an entry is turned off. This is how the test learns the
    // order of the two steps, which the end result alone would not show.
    system.onTurnOff = [&](const autostart::AutostartProgram&) {
        savedAtTurnOff = ReadBytes(path);
    };
    // Ticks the first and third entry, clock and conf, and asks for them to be turned off.
    host.autostartAnswers = {Answer{{true, false, true, false}, true}};
    ASSERT_TRUE(Import());
    EXPECT_TRUE(system.turnedOff.empty()) << "not before the list holds them on disk";
    EXPECT_TRUE(host.TakeMessages().empty());

    ASSERT_TRUE(form.Save1.UserClick());
    EXPECT_EQ(system.turnedOff, (std::vector<std::string>{"clock.desktop", "conf.desktop"}));
    // The new section is already in the file when the entry goes off. In the other order, a failed
    // save would leave the program started by neither the desktop nor the list.
    EXPECT_NE(savedAtTurnOff.find("[config 2]"), std::string::npos) << savedAtTurnOff;
    // The message names the entry as the desktop does, "config", and not by its section "config
    // 2", with the entry's file after it.
    EXPECT_EQ(host.TakeMessages(),
              std::vector<std::string>{
                  "The list is saved: these entries no longer start by themselves at login, the "
                  "list starts them:\n"
                  "Clock (/home/u/.config/autostart/clock.desktop)\n"
                  "config (/home/u/.config/autostart/conf.desktop)"});

    // Once only: a second save turns nothing off again.
    ASSERT_TRUE(form.ECommandLine.UserEdit("--changed"));
    ASSERT_TRUE(form.Save1.UserClick());
    // Still the two from the first save: the pending entries are forgotten once they are dealt
    // with.
    EXPECT_EQ(system.turnedOff.size(), 2u);
    EXPECT_TRUE(host.TakeMessages().empty());
}

// The wish to turn entries off belongs to the list that imported them. Both ways of leaving that
// list unsaved, New and Open, have to drop it.
TEST_F(ImportAutostart, ADiscardedListTurnsNothingOff) {
    for (const bool open : {false, true}) {
        StartWith(kList);
        host.autostartAnswers = {Answer{{true, true, true, true}, true}};
        ASSERT_TRUE(Import());
        host.confirmAnswers = {false};  // Save file first? No.
        if (open) {
            const std::string other = folder.File("other.zrv");
            WriteBytes(other, kList);
            host.openAnswers = {other};
            ASSERT_TRUE(form.Open1.UserClick());
            // The list opened instead is saved: still nothing to turn off.
            ASSERT_TRUE(form.ECommandLine.UserEdit("--changed"));
            ASSERT_TRUE(form.Save1.UserClick());
        } else {
            ASSERT_TRUE(form.New.UserClick());
        }
        // With Open, a save of the other list has already run here; a wish that outlived its own
        // list would have been carried out by it.
        EXPECT_TRUE(system.turnedOff.empty()) << (open ? "Open" : "New");
    }
}

// What is turned off is settled at the save, from the sections still there. Otherwise the deleted
// program would no longer start at all.
TEST_F(ImportAutostart, ASectionDeletedBeforeTheSaveLeavesItsEntryOn) {
    StartWith(kList);
    host.autostartAnswers = {Answer{{true, false, false, true}, true}};
    ASSERT_TRUE(Import());
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Mail", "Backup", "Clock", "Notes"}));
    // Index 2 is Clock, after Mail and Backup.
    Pick(2);
    ASSERT_TRUE(form.BDeleteSection.UserClick());
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Mail", "Backup", "Notes"}));
    ASSERT_TRUE(form.Save1.UserClick());
    EXPECT_EQ(system.turnedOff, (std::vector<std::string>{"notes.desktop"}));
}

// One refusal does not stop the rest: notes is still tried after clock was refused, and mailer is
// turned off between them.
TEST_F(ImportAutostart, EntriesThatCannotBeTurnedOffAreToldInOneMessage) {
    StartWith(kList);
    system.turnOffRefusals = {
        {"clock.desktop", "the entry belongs to the machine, not to you"},
        {"notes.desktop", "access denied"},
    };
    host.autostartAnswers = {Answer{{true, true, false, true}, true}};
    ASSERT_TRUE(Import());
    ASSERT_TRUE(form.Save1.UserClick());
    // The scripted system records each attempt, the refused ones too, so all three ticked entries
    // are expected here.
    EXPECT_EQ(system.turnedOff,
              (std::vector<std::string>{"clock.desktop", "mailer.desktop", "notes.desktop"}));
    const std::vector<std::string> messages = host.TakeMessages();
    // Two messages, the refusals being the second, gathered into one with a line for each entry.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1],
              "These entries could not be turned off:\n"
              "Clock: the entry belongs to the machine, not to you\n"
              "Notes: access denied");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Mail", "Backup", "Clock", "mail 2", "Notes"}))
        << "the sections stay";
}

// An entry counts as started already by its program and parameters, not by its name: "Uhr" has
// another name than "Clock" and no folder, and still keeps the clock out of the dialog.
TEST_F(ImportAutostart, TheDialogNamesTheSystemsEntriesAndPassesOverWhatTheListStarts) {
    // Makes Notes an entry of the machine; its source line then gets the words "system entry: "
    // before the path.
    system.autostartScan.programs[3].userEntry = false;
    system.autostartScan.programs[3].file = "/etc/xdg/autostart/notes.desktop";
    // The list starts the clock already, with the same parameters.
    StartWith(
        "[config]\norder=Mail,Uhr\n[Mail]\nprogram=/bin/mail\n"
        "[Uhr]\nprogram=/usr/bin/clock\nparams=--from clock\n");
    host.autostartAnswers = {std::nullopt};
    ASSERT_TRUE(Import());
    ASSERT_EQ(host.autostartRuns.size(), 1u);
    const TAutostartChoice& shown = host.autostartRuns[0];
    // Four programs less the clock leave three, so mail moves up to index 0 and Notes to index 2.
    ASSERT_EQ(shown.Entries.size(), 3u);
    EXPECT_EQ(shown.Entries[0].Name, "mail");
    EXPECT_EQ(shown.Entries[0].Source, "/home/u/.config/autostart/mailer.desktop");
    EXPECT_EQ(shown.Entries[2].Source, "system entry: /etc/xdg/autostart/notes.desktop");
    EXPECT_EQ(shown.TurnOffCaption, "Turn off the imported entries when the list is saved");
}

}  // namespace
}  // namespace zorvi::editor::test::test_autostart_import
