// Section records against a file: the editor's number widths and the removals that renames and
// deletions make.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/section.h"
#include "editor/section_file.h"
#include "editor/section_list.h"
#include "editor_fixture.h"
#include "profile/profile_file.h"

namespace zorvi::editor::test::test_section_records {
namespace {

// A record of list as read from section stored and renamed to name since.
TSection& Add(TSectionList& list, const std::string& stored, const std::string& name) {
    TSection record;
    record.StoredName = stored;
    record.Name = name;
    return list.Append(std::move(record));
}

// Pauses are read whole, as the launcher reads them; freemem and disabled keep the low bits of
// the 32-bit value, the widths of the editor's fields.
TEST(ReadSection, KeepsPausesWholeAndTheLowBitsOfTheOtherNumbers) {
    TempFolder folder;
    const std::string path = folder.File("n.zrv");
    const struct {
        const char* value;
        std::int32_t pause;
        std::uint16_t megabytes;
        std::int8_t disabled;
    } cases[] = {
        {"0", 0, 0, 0},
        {"1", 1, 1, 1},
        {"255", 255, 255, -1},
        {"256", 256, 256, 0},
        {"65535", 65535, 65535, -1},
        {"65541", 65541, 5, 5},
        {"86400000", 86400000, 23552, 0},
        {"-1", -1, 65535, -1},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        WriteBytes(path, std::string("[s]\npause_before=") + c.value + "\npause_after=" + c.value +
                             "\nfreemem=" + c.value + "\ndisabled=" + c.value + "\n");
        ProfileFile file(path);
        TSection record;
        ReadSection("s", record, file);
        EXPECT_EQ(record.PauseBefore, c.pause) << c.value;
        EXPECT_EQ(record.PauseAfter, c.pause) << c.value;
        EXPECT_EQ(record.FreeMem, c.megabytes) << c.value;
        EXPECT_EQ(record.Disabled, c.disabled) << c.value;
    }
}

TEST(ReadSection, ReadsTextsWholeAndAMissingSectionAsDefaults) {
    TempFolder folder;
    const std::string path = folder.File("t.zrv");
    const std::string longProgram = "C:\\" + std::string(700, 'p') + ".exe";
    WriteBytes(path, "[App]\nprogram=" + longProgram +
                         "\ndir=C:\\Apps\nparams=-x y\n"
                         "priority=Idle\nwindow=MAX\nextra=1\n");
    ProfileFile file(path);
    TSection app;
    ReadSection("app", app, file);
    EXPECT_EQ(app.Name, "app");
    EXPECT_EQ(app.StoredName, "app");
    EXPECT_EQ(app.Program, longProgram);
    EXPECT_EQ(app.Dir, "C:\\Apps");
    EXPECT_EQ(app.Params, "-x y");
    EXPECT_EQ(app.Priority, "Idle");
    EXPECT_EQ(app.Window, "MAX");

    TSection missing;
    missing.Program = "left over";
    ReadSection("nowhere", missing, file);
    EXPECT_EQ(missing.Name, "nowhere");
    EXPECT_EQ(missing.Program, "");
    EXPECT_EQ(missing.PauseBefore, 0);
}

TEST(WriteSection, WritesNineKeysInOrderAndNumbersWithTheirSigns) {
    TempFolder folder;
    const std::string path = folder.File("w.zrv");
    TSectionList list;
    TSection& record = Add(list, "Mail", "Mail");
    record.Program = "C:\\mail.exe";
    record.PauseBefore = 65535;
    record.Disabled = -1;
    record.Window = "max";
    {
        ProfileFile file(path);
        WriteSection(record, file, list);
        ASSERT_TRUE(file.Commit()) << file.LastError();
    }
    const std::string text = ReadBytes(path);
    const char* keys[] = {"program=",      "dir=",         "params=",   "priority=", "window=",
                          "pause_before=", "pause_after=", "disabled=", "freemem="};
    std::size_t last = 0;
    for (const char* key : keys) {
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, last) << key;
        last = at;
    }
    EXPECT_EQ(KeyIn(path, "Mail", "pause_before"), "65535");
    EXPECT_EQ(KeyIn(path, "Mail", "disabled"), "-1");
    EXPECT_EQ(KeyIn(path, "Mail", "params"), "");
}

// The wait's word and timeout are kept as the list holds them, whatever the launcher makes of
// them; only a missing key reads as its default.
TEST(ReadSection, ReadsTheWaitAsItStandsAndMissingKeysAsTheDefaults) {
    TempFolder folder;
    const std::string path = folder.File("wait.zrv");
    const struct {
        const char* lines;
        const char* wait;
        std::int32_t timeout;
    } cases[] = {
        {"", "none", 60000},
        {"wait=window\n", "window", 60000},
        {"wait=exit\nwait_timeout=1500\n", "exit", 1500},
        {"wait=EXIT\nwait_timeout=0\n", "EXIT", 0},
        {"wait=\nwait_timeout=-1\n", "", -1},
        {"wait_timeout=90000000\n", "none", 90000000},
        {"wait_timeout=\n", "none", 60000},
        {"wait_timeout=abc\n", "none", 0},
    };
    for (const auto& c : cases) {
        WriteBytes(path, std::string("[s]\nprogram=p\n") + c.lines);
        ProfileFile file(path);
        TSection record;
        record.Wait = "left over";
        record.WaitTimeout = 1;
        ReadSection("s", record, file);
        EXPECT_EQ(record.Wait, c.wait) << c.lines;
        EXPECT_EQ(record.WaitTimeout, c.timeout) << c.lines;
    }
}

TEST(WriteSection, WritesAWaitKeyThatDiffersFromItsDefaultOrThatTheSectionHolds) {
    TempFolder folder;
    const std::string path = folder.File("wait.zrv");
    const struct {
        const char* held;  // the section's wait lines before
        const char* wait;
        std::int32_t timeout;
        const char* writtenWait;
        const char* writtenTimeout;
    } cases[] = {
        {"", "none", 60000, "<missing>", "<missing>"},
        {"", "window", 60000, "window", "<missing>"},
        {"", "none", 5000, "<missing>", "5000"},
        {"", "", 60000, "", "<missing>"},  // not the default word
        {"wait=exit\n", "none", 60000, "none", "<missing>"},
        {"WAIT_TIMEOUT=5000\n", "none", 60000, "<missing>", "60000"},
        {"wait=none\nwait_timeout=60000\n", "none", 60000, "none", "60000"},
    };
    for (const auto& c : cases) {
        WriteBytes(path, std::string("[s]\nprogram=p\n") + c.held);
        TSection record;
        record.Wait = c.wait;
        record.WaitTimeout = c.timeout;
        {
            ProfileFile file(path);
            WriteSectionValues(record, "s", file);
            ASSERT_TRUE(file.Commit()) << file.LastError();
        }
        EXPECT_EQ(KeyIn(path, "s", "wait"), c.writtenWait) << c.held << c.wait;
        EXPECT_EQ(KeyIn(path, "s", "wait_timeout"), c.writtenTimeout) << c.held << c.timeout;
    }
}

// only_if has no control of its own yet: the editor keeps what the list holds through a save, and
// writes nothing into a list without it.
TEST(WriteSection, KeepsAnEntrysConditionsAndWritesNoneWhereThereWereNone) {
    TempFolder folder;
    const std::string path = folder.File("only-if.zrv");
    const struct {
        const char* held;
        const char* written;
    } cases[] = {
        {"", "<missing>"},
        {"only_if=ac_power exists:\"/media/My Disk\"\n", "ac_power exists:\"/media/My Disk\""},
        {"only_if=\n", ""},
    };
    for (const auto& c : cases) {
        WriteBytes(path, std::string("[s]\nprogram=p\n") + c.held);
        TSection record;
        {
            ProfileFile file(path);
            ReadSection("s", record, file);
            record.PauseBefore = 500;  // an edit of another key
            WriteSectionValues(record, "s", file);
            ASSERT_TRUE(file.Commit()) << file.LastError();
        }
        EXPECT_EQ(KeyIn(path, "s", "only_if"), c.written) << c.held;
    }
}

// A section without `priority` or `window` reads as the launcher reads it, so that a save writes
// the default word, which a check takes, rather than an empty one, which it flags.
TEST(WriteSection, MissingWordsAreSavedAsTheirDefaults) {
    TempFolder folder;
    const std::string path = folder.File("words.zrv");
    WriteBytes(path, "[s]\nprogram=p\n");
    {
        ProfileFile file(path);
        TSection record;
        ReadSection("s", record, file);
        WriteSectionValues(record, "s", file);
        ASSERT_TRUE(file.Commit()) << file.LastError();
    }
    EXPECT_EQ(KeyIn(path, "s", "priority"), "norm");
    EXPECT_EQ(KeyIn(path, "s", "window"), "norm");
    EXPECT_EQ(KeyIn(path, "s", "wait"), "<missing>");
}

TEST(WriteSection, RenamedAndDeletedRecordsRemoveTheirSections) {
    TempFolder folder;
    const std::string path = folder.File("r.zrv");
    WriteBytes(path,
               "[App]\nprogram=a\nextra=1\n[Old]\nprogram=o\n[New]\nprogram=n\n[Gone]\nx=1\n");
    TSectionList list;
    TSection& renamed = Add(list, "App", "app");  // case only
    TSection& deletedAfterRename = Add(list, "Old", "New");
    TSection& deleted = Add(list, "Gone", "Gone");
    TSection& missing = Add(list, "Never there", "Never there");
    for (TSection* s : {&deletedAfterRename, &deleted, &missing}) list.Delete(*s);
    {
        ProfileFile file(path);
        for (TSection& s : list.Records()) WriteSection(s, file, list);
        ASSERT_TRUE(file.Commit()) << file.LastError();
    }
    EXPECT_EQ(SectionHeaders(path), std::vector<std::string>{"app"});
    EXPECT_EQ(KeyIn(path, "app", "extra"), "<missing>");  // a rename drops the other keys
    EXPECT_EQ(renamed.StoredName, "app");
    EXPECT_EQ(deletedAfterRename.StoredName, "New");
}

TEST(WriteSection, SkipsARemovalThatWouldTakeAnotherLiveRecordsSection) {
    TempFolder folder;
    const std::string path = folder.File("s.zrv");
    WriteBytes(path, "[A]\nprogram=was a\n[B]\nprogram=was b\n[x]\nprogram=x\n");
    TSectionList list;
    Add(list, "A", "B").Program = "now b";  // the first two swapped names
    Add(list, "B", "A").Program = "now a";
    Add(list, "x", "x");
    list.Delete(Add(list, " X ", " X "));  // the same section of the file as x
    {
        ProfileFile file(path);
        for (TSection& s : list.Records()) WriteSection(s, file, list);
        ASSERT_TRUE(file.Commit()) << file.LastError();
    }
    EXPECT_EQ(KeyIn(path, "B", "program"), "now b");
    EXPECT_EQ(KeyIn(path, "A", "program"), "now a");
    EXPECT_EQ(KeyIn(path, "x", "program"), "");  // written by the live record, not removed
    EXPECT_TRUE(HasSection(path, "x"));
}

}  // namespace
}  // namespace zorvi::editor::test::test_section_records
