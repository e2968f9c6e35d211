// Section records against a file: the editor's number widths, the splitting and joining of
// `order`, and the removals that renames and deletions make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/order_text.h"
#include "editor/section.h"
#include "editor/section_file.h"
#include "editor_fixture.h"
#include "profile/profile_file.h"

namespace zorvi::editor::test {
namespace {

TEST(Order, SplitsAsTheEditorReadsIt) {
    const struct {
        const char* order;
        std::vector<std::string> names;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}}, {"a,,b", {"a", "b"}},      {"a,b,", {"a", "b"}},
        {"", {}},                   {" a", {" a"}},           {",", {}},
        {",,", {}},                 {",a,,,b,", {"a", "b"}},  {"a b , c", {"a b ", " c"}},
        {" , ", {" ", " "}},  // a blank is a name
    };
    for (const auto& c : cases) EXPECT_EQ(SplitOrder(c.order), c.names) << c.order;
}

TEST(Order, JoinsLiveNamesWholeWhateverTheirLength) {
    TSection a, b, c;
    a.Name = std::string(400, 'a');
    b.Name = "deleted";
    b.Deleted = true;
    c.Name = std::string(300, 'c');
    a.Next = &b;
    b.Next = &c;
    EXPECT_EQ(JoinOrder(&a), a.Name + "," + c.Name);
    EXPECT_EQ(JoinOrder(&b), c.Name);
    EXPECT_EQ(JoinOrder(nullptr), "");
}

TEST(ReadSection, KeepsTheLowBitsOfEachNumber) {
    ScratchFolder folder;
    const std::string path = folder.File("n.zrv");
    const struct {
        const char* value;
        std::uint16_t pause;
        std::int8_t disabled;
    } cases[] = {
        {"0", 0, 0},        {"1", 1, 1},          {"255", 255, -1},   {"256", 256, 0},
        {"65535", 65535, -1}, {"65541", 5, 5},    {"-1", 65535, -1},  {"abc", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        WriteText(path, std::string("[s]\npause_before=") + c.value + "\npause_after=" + c.value +
                            "\nfreemem=" + c.value + "\ndisabled=" + c.value + "\n");
        ProfileFile file(path);
        TSection record;
        ReadSection("s", record, file);
        EXPECT_EQ(record.PauseBefore, c.pause) << c.value;
        EXPECT_EQ(record.PauseAfter, c.pause) << c.value;
        EXPECT_EQ(record.FreeMem, c.pause) << c.value;
        EXPECT_EQ(record.Disabled, c.disabled) << c.value;
    }
}

TEST(ReadSection, ReadsTextsWholeAndAMissingSectionAsDefaults) {
    ScratchFolder folder;
    const std::string path = folder.File("t.zrv");
    const std::string longProgram = "C:\\" + std::string(700, 'p') + ".exe";
    WriteText(path, "[App]\nprogram=" + longProgram + "\ndir=C:\\Apps\nparams=-x y\n"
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
    ScratchFolder folder;
    const std::string path = folder.File("w.zrv");
    TSection record;
    record.StoredName = record.Name = "Mail";
    record.Program = "C:\\mail.exe";
    record.PauseBefore = 65535;
    record.Disabled = -1;
    record.Window = "max";
    {
        ProfileFile file(path);
        WriteSection(record, file);
        ASSERT_TRUE(file.Commit()) << file.LastError();
    }
    const std::string text = ReadText(path);
    const char* keys[] = {"program=", "dir=", "params=", "priority=", "window=", "pause_before=",
                          "pause_after=", "disabled=", "freemem="};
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

TEST(WriteSection, RenamedAndDeletedRecordsRemoveTheirSections) {
    ScratchFolder folder;
    const std::string path = folder.File("r.zrv");
    WriteText(path, "[App]\nprogram=a\nextra=1\n[Old]\nprogram=o\n[New]\nprogram=n\n[Gone]\nx=1\n");
    TSection renamed, deletedAfterRename, deleted, missing;
    renamed.StoredName = "App";
    renamed.Name = "app";  // case only
    deletedAfterRename.StoredName = "Old";
    deletedAfterRename.Name = "New";
    deletedAfterRename.Deleted = true;
    deleted.StoredName = deleted.Name = "Gone";
    deleted.Deleted = true;
    missing.StoredName = missing.Name = "Never there";
    missing.Deleted = true;
    {
        ProfileFile file(path);
        for (TSection* s : {&renamed, &deletedAfterRename, &deleted, &missing}) WriteSection(*s, file);
        ASSERT_TRUE(file.Commit()) << file.LastError();
    }
    EXPECT_EQ(SectionHeaders(path), std::vector<std::string>{"app"});
    EXPECT_EQ(KeyIn(path, "app", "extra"), "<missing>");  // a rename drops the other keys
    EXPECT_EQ(renamed.StoredName, "app");
    EXPECT_EQ(deletedAfterRename.StoredName, "New");
}

TEST(WriteSection, SkipsARemovalThatWouldTakeAnotherLiveRecordsSection) {
    ScratchFolder folder;
    const std::string path = folder.File("s.zrv");
    WriteText(path, "[A]\nprogram=was a\n[B]\nprogram=was b\n[x]\nprogram=x\n");
    TSection first, second, live, deleted;  // the first two swapped names
    first.StoredName = "A";
    first.Name = "B";
    first.Program = "now b";
    second.StoredName = "B";
    second.Name = "A";
    second.Program = "now a";
    live.StoredName = live.Name = "x";
    deleted.StoredName = deleted.Name = " X ";  // the same section of the file as x
    deleted.Deleted = true;
    first.Next = &second;
    second.Next = &live;
    live.Next = &deleted;
    {
        ProfileFile file(path);
        const LiveSectionNames liveNames(&first);
        for (TSection* s : {&first, &second, &live, &deleted}) WriteSection(*s, file, liveNames);
        ASSERT_TRUE(file.Commit()) << file.LastError();
    }
    EXPECT_EQ(KeyIn(path, "B", "program"), "now b");
    EXPECT_EQ(KeyIn(path, "A", "program"), "now a");
    EXPECT_EQ(KeyIn(path, "x", "program"), "");  // written by the live record, not removed
    EXPECT_TRUE(HasSection(path, "x"));
}

}  // namespace
}  // namespace zorvi::editor::test
