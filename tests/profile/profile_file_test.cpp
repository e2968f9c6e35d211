// The store as its callers use it: writes held until Commit, changes by other processes seen,
// failed saves that leave the file whole, texts of any length, input that is no INI text.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/file_io.h"
#include "profile/profile_file.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_profile_file {
namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    // Declared before path because members are initialized in this order and path is computed from
    // the folder. Swapping the two would use the folder before it is constructed.
    TempFolder folder;
    std::string path = folder.File("list.zrv");
};

TEST_F(ProfileFileTest, WritesAreReadBackBeforeCommitButReachTheDiskOnlyWithIt) {
    WriteBytes(path, "[a]\nx=1\n");
    ProfileFile file(path);
    ASSERT_TRUE(file.WriteString("a", "x", "2"));
    ASSERT_TRUE(file.WriteString("b", "y", "3"));
    // Reads by the same store see its pending writes, even in section "b", which the file does not
    // have yet. The bytes on disk must still be the old ones until Commit.
    EXPECT_EQ(file.ReadString("a", "x"), "2");
    EXPECT_EQ(file.ReadInt("b", "y", 0), 3);
    EXPECT_TRUE(file.HasPendingWrites());
    EXPECT_EQ(ReadBytes(path), "[a]\nx=1\n");

    ASSERT_TRUE(file.Commit()) << file.LastError();
    EXPECT_FALSE(file.HasPendingWrites());
    EXPECT_EQ(ReadBytes(path), "[a]\nx=2\n[b]\ny=3\n");
}

TEST_F(ProfileFileTest, AnOptionalReadTellsAMissingKeyFromAnEmptyValue) {
    WriteBytes(path, "[a]\nempty=\nquoted=\"q\"\nplain=v\nnoequals\n");
    ProfileFile file(path);
    // A line without "=" counts as missing here, just like an absent key or section, while
    // "empty=" gives a filled optional with "" in it. ReadString cannot show that difference when
    // its default is empty.
    const struct {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"a", "empty", ""},           {"A", "QUOTED", "q"},
        {"a", "plain", "v"},          {"a", "missing", std::nullopt},
        {"b", "plain", std::nullopt}, {"a", "noequals", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(file.Read(c.section, c.key), c.value) << c.key;
    ProfileFile missing(folder.File("none.zrv"));
    EXPECT_EQ(missing.Read("a", "plain"), std::nullopt);
}

// A list composed in memory for a caller that writes it through a handle of its own: the text is
// exactly what a commit would write into a new file, and nothing on disk is read or touched.
TEST_F(ProfileFileTest, AListInMemoryComposesTheTextOfANewFileAndTouchesNoPath) {
    // This file must come through unchanged; it is read again after the in-memory store has been
    // asked to commit.
    WriteBytes(folder.File("[a]"), "planted");
    ProfileFile memory = ProfileFile::InMemory();
    ProfileFile onDisk(path);
    // Both stores take the same steps, so the file that onDisk commits serves as the expected
    // text, native line ends included. The "dir" key is written and removed again before anything
    // is saved and must not show up in either result.
    for (ProfileFile* file : {&memory, &onDisk}) {
        ASSERT_TRUE(file->WriteString("Notes", "program", " padded "));
        ASSERT_TRUE(file->WriteString("config", "order", "Notes"));
        ASSERT_TRUE(file->WriteString("Notes", "dir", "gone"));
        ASSERT_TRUE(file->RemoveKey("Notes", "dir"));
    }
    EXPECT_EQ(memory.ReadString("Notes", "program"), " padded ");
    EXPECT_EQ(memory.ReadString("Notes", "dir", "d"), "d");
    ASSERT_TRUE(onDisk.Commit()) << onDisk.LastError();

    std::string text;
    ASSERT_TRUE(memory.ComposedText(text)) << memory.LastError();
    EXPECT_EQ(text, ReadBytes(path));
    // A store in memory has no file to save to, so Commit reports failure. Its text is available
    // through ComposedText alone.
    EXPECT_FALSE(memory.Commit());
    EXPECT_EQ(ReadBytes(folder.File("[a]")), "planted");

    // A refused write also blocks ComposedText, as it does Commit, so a caller who ignored the
    // false from WriteString still does not get a text that lacks the value.
    ProfileFile refused = ProfileFile::InMemory();
    EXPECT_FALSE(refused.WriteString("a", "x", "line\nbreak"));
    EXPECT_FALSE(refused.ComposedText(text));
    EXPECT_NE(refused.LastError().find("line break"), std::string::npos) << refused.LastError();
}

TEST_F(ProfileFileTest, CommitWithoutWritesLeavesAMissingFileMissing) {
    ProfileFile file(path);
    EXPECT_EQ(file.ReadString("a", "x", "d"), "d");
    // Nothing pending counts as success, but it must not create an empty file.
    EXPECT_TRUE(file.Commit());
    EXPECT_FALSE(platform::StampFile(path).exists);
}

TEST_F(ProfileFileTest, SeesAFileThatAnotherWriterReplaced) {
    WriteBytes(path, "[a]\nx=1\n");
    ProfileFile reader(path);
    // This first read matters: the reader now has the old contents, and the later read has to
    // notice that they are out of date.
    EXPECT_EQ(reader.ReadString("a", "x"), "1");

    ProfileFile writer(path);
    writer.WriteString("a", "x", "2");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(reader.ReadString("a", "x"), "2");
}

// One store follows the path from missing to present, changed and missing again. The second text
// is longer than the first, so the change also shows in the file's size and does not depend on the
// time stamp alone.
TEST_F(ProfileFileTest, SeesAFileRewrittenInPlaceAndAFileThatAppearsOrGoes) {
    ProfileFile reader(path);
    EXPECT_EQ(reader.ReadString("a", "x", "none"), "none");
    WriteBytes(path, "[a]\nx=1\n");
    EXPECT_EQ(reader.ReadString("a", "x", "none"), "1");
    WriteBytes(path, "[a]\nx=12345\n");
    EXPECT_EQ(reader.ReadString("a", "x", "none"), "12345");
    std::filesystem::remove(path);
    EXPECT_EQ(reader.ReadString("a", "x", "none"), "none");
}

TEST_F(ProfileFileTest, ABatchChecksTheFileOnceAtItsFirstRead) {
    WriteBytes(path, "[a]\nx=1\n");
    ProfileFile reader(path);
    {
        // While the batch is alive, reads answer from the state found at its first read: x stays
        // "1" although the disk already says 22. Once the block ends, the next read looks at the
        // file again and gives "22". Callers get a consistent view across several reads, at the
        // price of not seeing changes meanwhile.
        ProfileFile::ReadBatch batch(reader);
        EXPECT_EQ(reader.ReadString("a", "x"), "1");
        WriteBytes(path, "[a]\nx=22\n");
        EXPECT_EQ(reader.ReadString("a", "x"), "1");
    }
    EXPECT_EQ(reader.ReadString("a", "x"), "22");
}

TEST_F(ProfileFileTest, PendingWritesGoOnTopOfAChangeMadeByAnotherProcess) {
    WriteBytes(path, "[a]\nx=1\n");
    ProfileFile mine(path);
    // The write is pending before the other store commits, so this store has to apply it to the
    // newer file and not to the contents it started from. Writing back the older text would lose
    // the "theirs" key.
    mine.WriteString("a", "mine", "m");

    ProfileFile theirs(path);
    theirs.WriteString("a", "theirs", "t");
    ASSERT_TRUE(theirs.Commit());

    ASSERT_TRUE(mine.Commit());
    ProfileFile check(path);
    EXPECT_EQ(check.ReadString("a", "mine"), "m");
    EXPECT_EQ(check.ReadString("a", "theirs"), "t");
    EXPECT_EQ(check.ReadString("a", "x"), "1");
}

// Each target fails for a different reason, and the caller learns which from LastErrorKind, while
// the message contains the file's name. The failed writes are dropped rather than kept for a later
// attempt, so a caller who wants to try again has to write them anew.
TEST_F(ProfileFileTest, AFailedCommitSaysSoLeavesTheFileAndDropsTheWrites) {
    struct Case {
        const char* name;
        std::string target;
        platform::FileErrorKind kind;
        const char* valueAfter;
    };
    std::filesystem::create_directory(folder.Path() / "folder.zrv");
    const std::string readOnly = folder.File("read-only.zrv");
    WriteBytes(readOnly, "[a]\nx=old\n");
    // Takes the write permission from owner, group and others, so that the file as a whole counts
    // as read-only.
    std::filesystem::permissions(readOnly,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const Case cases[] = {
        {"missing folder", folder.File("no such folder/list.zrv"),
         platform::FileErrorKind::FolderMissing, "gone"},
        {"a folder where the file should be", folder.File("folder.zrv"),
         platform::FileErrorKind::IsFolder, "gone"},
        {"a read-only file", readOnly, platform::FileErrorKind::ReadOnly, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile file(c.target);
        ASSERT_TRUE(file.WriteString("a", "x", "1"));
        EXPECT_FALSE(file.Commit());
        const std::string name = std::filesystem::path(c.target).filename().string();
        EXPECT_NE(file.LastError().find(name), std::string::npos) << file.LastError();
        EXPECT_EQ(file.LastErrorKind(), c.kind) << file.LastError();
        EXPECT_FALSE(file.HasPendingWrites());
        // With the pending write gone, the read shows the disk again: "old" from the read-only
        // file, and the default "gone" where there is no file to read.
        EXPECT_EQ(file.ReadString("a", "x", "gone"), c.valueAfter);
    }
    // Windows refuses to delete a read-only file, so the owner's permission is put back once the
    // cases are done.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(ReadBytes(readOnly), "[a]\nx=old\n");
    // The two entries are folder.zrv and read-only.zrv. The folder named in the first case must
    // not have been created by the attempt either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left behind";
}

TEST_F(ProfileFileTest, ASuccessfulCommitClearsTheKindOfTheLastFailure) {
    ProfileFile file(path);
    // The refused write makes the next Commit fail with the kind Other, although the disk was not
    // at fault. That failure also ends the refusal: the same store accepts and saves a good write
    // afterwards, and the success resets both the kind and the message.
    ASSERT_FALSE(file.WriteString("a", "x\ny", "1"));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.LastErrorKind(), platform::FileErrorKind::Other);
    ASSERT_TRUE(file.WriteString("a", "x", "1"));
    ASSERT_TRUE(file.Commit()) << file.LastError();
    EXPECT_EQ(file.LastErrorKind(), platform::FileErrorKind::None);
    EXPECT_TRUE(file.LastError().empty());
}

// A single refused write spoils the whole set: the valid "fine" key written before it is not saved
// either, and the file keeps its bytes. Saving half of what a caller asked for is thereby ruled
// out.
TEST_F(ProfileFileTest, RefusesWritesThatWouldNotReadBackAndThenSavesNothing) {
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        std::string value;
    };
    // Each of these would come back as something else. A value "one\nnew=line" would add a key
    // "new", the key "x=y" would be split at its first "=" into key "x" and value "y=1", and a key
    // "[b]" would be taken for a header. The zero byte needs the explicit length 7, as the plain
    // literal would end after "one".
    const Case cases[] = {
        {"line feed in a value", "a", "x", "one\nnew=line"},
        {"carriage return in a value", "a", "x", "one\rtwo"},
        {"zero byte in a value", "a", "x", std::string("one\0two", 7)},
        {"line break in a section name", "a]\n[b", "x", "1"},
        {"line break in a key", "a", "x\ny", "1"},
        {"= in a key", "a", "x=y", "1"},
        {"key that starts like a header", "a", "[b]", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, "[a]\nx=1\n");
        ProfileFile file(path);
        EXPECT_TRUE(file.WriteString("a", "fine", "ok"));
        EXPECT_FALSE(file.WriteString(c.section, c.key, c.value));
        EXPECT_EQ(file.ReadString("a", "x"), "1");
        EXPECT_FALSE(file.Commit());
        EXPECT_FALSE(file.LastError().empty());
        EXPECT_EQ(ReadBytes(path), "[a]\nx=1\n");
    }
}

TEST_F(ProfileFileTest, KeepsLongNamesAndValuesWhole) {
    const std::string longName(3000, 'N');
    const std::string longValue = std::string(5000, 'v') + " end";
    // Joins Section0 to Section599 with commas, 6489 characters in all, so a fixed buffer of 4096
    // bytes somewhere on the way would cut it.
    const std::string order = [] {
        std::string joined;
        for (int i = 0; i < 600; ++i)
            joined += (i ? "," : "") + std::string("Section") + std::to_string(i);
        return joined;
    }();
    {
        ProfileFile file(path);
        file.WriteString(longName, "program", longValue);
        file.WriteString("config", "order", order);
        ASSERT_TRUE(file.Commit());
    }
    // A second store has to get the texts from the disk, which shows that neither writing nor
    // reading shortened them.
    ProfileFile file(path);
    EXPECT_EQ(file.ReadString(longName, "program"), longValue);
    EXPECT_EQ(file.ReadString("config", "order"), order);
}

TEST_F(ProfileFileTest, WrittenValuesReadBackExactly) {
    // Values that a plain "key=value" line could lose or alter: outer blanks, a matching pair of
    // quotes, single quote characters, and text that looks like a comment, a header or another
    // key.
    const std::string values[] = {
        "",
        " ",
        "  lead",
        "trail  ",
        "\"both\"",
        "'single'",
        "\"",
        "'x\"",
        "a=b",
        "; not a comment",
        "[not a section]",
        "C:\\Program Files\\x.exe",
        "caf\xC3\xA9",
        "tab\tinside",
    };
    {
        ProfileFile file(path);
        // The position in the list gives the key, k0 to k13. The reading loop below counts the
        // same way, so both must go through the values in the same order.
        int i = 0;
        for (const std::string& value : values)
            file.WriteString("s", "k" + std::to_string(i++), value);
        ASSERT_TRUE(file.Commit());
    }
    ProfileFile file(path);
    int i = 0;
    for (const std::string& value : values) {
        EXPECT_EQ(file.ReadString("s", "k" + std::to_string(i++), "<missing>"), value);
    }
}

TEST_F(ProfileFileTest, ASectionWithManyKeysKeepsFirstMatchRulesThroughWritesAndRemovals) {
    std::string text = "[big]\n";
    for (int i = 0; i < 500; ++i)
        text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // Adds a second "key7" in other letter case and a bare line ahead of a line with the same name
    // and a value. In both pairs the first one must win, also when the section is large.
    text += "KEY7=second\nbare\nbare=has value\n";
    WriteBytes(path, text);
    ProfileFile file(path);
    EXPECT_EQ(file.ReadString("big", "Key7"), "7");
    EXPECT_EQ(file.ReadString("big", "bare", "none"), "none") << "the first bare line has no value";
    EXPECT_EQ(file.ReadString("big", "key499"), "499");

    // Removing the first key7 uncovers the later KEY7, and the next write replaces that line
    // instead of adding one. Any lookup the store keeps for the section has to follow these
    // changes.
    file.RemoveKey("big", "key7");
    EXPECT_EQ(file.ReadString("big", "key7"), "second");
    file.WriteString("big", "key7", "third");
    file.WriteString("big", "new", "n");
    file.WriteString("big", "bare", "set");
    EXPECT_EQ(file.ReadString("big", "KEY7"), "third");
    EXPECT_EQ(file.ReadString("big", "NEW"), "n");
    EXPECT_EQ(file.ReadString("big", "bare"), "set");
    ASSERT_TRUE(file.Commit());

    const std::string saved = ReadBytes(path);
    // KEY7 keeps its place and its spelling from the file although "key7" was written. The first
    // bare line takes the value, the second stays untouched, and the new key goes after the last
    // line of the section.
    EXPECT_NE(saved.find("key499=499\nKEY7=third\nbare=set\nbare=has value\nnew=n\n"),
              std::string::npos);
    EXPECT_EQ(saved.find("key7=7"), std::string::npos);
}

// Whatever the bytes, reading gives the defaults and does not fail, and the same file can still
// take a new section that reads back.
TEST_F(ProfileFileTest, InputThatIsNoIniTextReadsAsDefaults) {
    std::string junk;
    // 7919 is odd, so multiplying by it reaches each byte value once in every 256 steps; the 4096
    // bytes hold all 256 values 16 times, line feeds, brackets and zero bytes among them.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xff);
    // The second text is built with its length, 12, so that its zero bytes are kept; the twelfth
    // byte is the literal's own closing zero. The long texts have no line end, which makes each of
    // them a single line of 10 MiB or a little over 1 MiB.
    const std::string cases[] = {
        junk,
        std::string("\0\0\0[a]\0x=1\0", 12),
        std::string(10 * 1024 * 1024, 'x'),
        "[" + std::string(1024 * 1024, 'a'),
        "[a\nx=1\n",
        "=\n==\n[\n]\n[]]\n",
    };
    for (const std::string& text : cases) {
        WriteBytes(path, text);
        ProfileFile file(path);
        EXPECT_EQ(file.ReadString("config", "order", "default"), "default");
        EXPECT_EQ(file.ReadInt("config", "visible", 1), 1);
        // The write has to open its own "config" section behind the junk, even where the last line
        // is unfinished or looks like a broken header.
        ASSERT_TRUE(file.WriteString("config", "order", "A"));
        ASSERT_TRUE(file.Commit());
        ProfileFile again(path);
        EXPECT_EQ(again.ReadString("config", "order"), "A");
    }
}

TEST_F(ProfileFileTest, AFolderWhereTheFileShouldBeReadsAsDefaults) {
    // A folder can exist under the path without being readable as a file. Reads treat it like a
    // missing list and give the caller's defaults.
    std::filesystem::create_directory(path);
    ProfileFile file(path);
    EXPECT_EQ(file.ReadString("config", "order", "none"), "none");
    EXPECT_EQ(file.ReadInt("config", "temp", 0), 0);
}

}  // namespace
}  // namespace zorvi::test::test_profile_file
