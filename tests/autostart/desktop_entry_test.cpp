// Desktop entry files as autostart reads and writes them: keys, string escapes, lists, and the
// Exec key's quoting and field codes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "autostart/desktop_entry.h"

namespace zorvi::autostart::test_desktop_entry {
namespace {

using ::testing::ElementsAreArray;
using Words = std::vector<std::string>;

// Checks how the text of a desktop entry becomes values and how values are written back. Parse
// gives nothing without a [Desktop Entry] group; Value returns a key with its string escapes
// undone, and SplitExec then handles the second layer of Exec, its quotes and field codes. Writing
// runs the other way, ExecArgument for each word and then EscapeValue over the joined line, and
// the round trips rely on that order. WithDesktopEntryKey works on the whole text, and its results
// are parsed again as a check.
TEST(DesktopEntry, ReadsTheDesktopEntryGroupOnlyWithItsEscapesUndone) {
    // Name also stands in another group and with a language suffix, and neither may take the place
    // of the plain key. The line without an equals sign is passed over by Parse, although
    // ScanAutostart refuses an entry with such a line.
    const std::optional<DesktopEntry> entry = DesktopEntry::Parse(
        "# a comment\n"
        "[Other]\nName=not this\n"
        "[Desktop Entry]\r\n"
        "Name = Mail  \r\n"
        "Name[de]=Post\n"
        "Comment=one\\stwo\\nthree\\\\four\\;five\n"
        "Hidden=true\n"
        "Terminal=True\n"
        "OnlyShowIn=GNOME;X\\;Y;;KDE\n"
        "Name=second\n"
        "NoEquals\n"
        "[Desktop Action New]\nExec=not this\n");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Value("Name"), "second") << "the last of a key counts, as GLib reads it";
    // The escape \; stays as it is in a plain value. It has a meaning only in lists, where List
    // turns X\;Y into the single item X;Y.
    EXPECT_EQ(entry->Value("Comment"), "one two\nthree\\four\\;five");
    EXPECT_EQ(entry->Value("Exec"), std::nullopt);
    EXPECT_EQ(entry->Value("name"), std::nullopt) << "keys have case";
    EXPECT_TRUE(entry->Boolean("Hidden", false));
    EXPECT_FALSE(entry->Boolean("Terminal", false)) << "only \"true\" is true";
    EXPECT_TRUE(entry->Boolean("Missing", true));
    // Two semicolons in a row give an empty item, which is kept.
    EXPECT_THAT(entry->List("OnlyShowIn"), ElementsAreArray(Words{"GNOME", "X;Y", "", "KDE"}));
    // The group's name has to match as a whole; a header that merely begins with it does not
    // count.
    EXPECT_FALSE(DesktopEntry::Parse("[Desktop Entry Extra]\nName=x\n").has_value());
    EXPECT_FALSE(DesktopEntry::Parse("").has_value());
}

TEST(DesktopEntry, ExecIsSplitAsDesktopsSplitItWithFieldCodesDropped) {
    const struct {
        const char* exec;  // as the file holds it, string escapes included
        // Left empty where SplitExec must give no value: an Exec of nothing but field codes names
        // no program, just like an empty one.
        Words words;
    } cases[] = {
        {"firefox", {"firefox"}},
        {"firefox %u", {"firefox"}},
        {"/usr/bin/app --flag %F %i %c %k", {"/usr/bin/app", "--flag"}},
        {"\"/opt/My App/app\" --name \"a b\"", {"/opt/My App/app", "--name", "a b"}},
        // In the file: \\$ and \\\\ are string escapes of \$ and \\; \" is none and stays.
        {"sh -c \"echo \\\\$HOME \\\\\\\\ \\\"q\\\"\"", {"sh", "-c", "echo $HOME \\ \"q\""}},
        {"sh -c 'sleep 5; exec app'", {"sh", "-c", "sleep 5; exec app"}},
        {"app 100%% --file=%f", {"app", "100%", "--file="}},
        {"app %", {"app", "%"}},
        {"app %x", {"app", "%x"}},
        {"\\s app\\targ", {"app", "arg"}},
        {"%U", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // The text goes through a whole entry so that both layers are undone in turn. In \s
        // app\targ the escapes first become a blank and a tab, and the split at blanks then gives
        // app and arg.
        const std::optional<DesktopEntry> entry =
            DesktopEntry::Parse(std::string("[Desktop Entry]\nExec=") + c.exec + "\n");
        ASSERT_TRUE(entry.has_value());
        const std::optional<Words> words = SplitExec(entry->Value("Exec").value_or(""));
        if (c.words.empty()) {
            EXPECT_FALSE(words.has_value()) << c.exec;
        } else {
            ASSERT_TRUE(words.has_value()) << c.exec;
            EXPECT_THAT(*words, ElementsAreArray(c.words)) << c.exec;
        }
    }
}

// What the launcher writes reads back as it was meant, whatever the path holds.
TEST(DesktopEntry, WrittenExecArgumentsReadBackUnchanged) {
    // Percent signs must come back as text, not as field codes, and the empty word must still be
    // there as an argument of its own.
    const Words arguments[] = {
        {"/usr/bin/zorvi", "/home/ann/login.zrv"},
        {"/opt/zorvi tools/zorvi", "/home/ann/My Lists/login (work).zrv"},
        {"/usr/bin/zorvi", "/tmp/$HOME`id`\\\"quoted\" 'single' 100% %f ~ #;|&<>*?"},
        {"/usr/bin/zorvi", " leading and trailing "},
        {"/usr/bin/zorvi", ""},
        {"/usr/bin/zorvi", "tab\there"},
    };
    for (const Words& words : arguments) {
        std::string exec;
        for (const std::string& word : words)
            exec += (exec.empty() ? "" : " ") + ExecArgument(word);
        // EscapeValue has to come last and cover the whole line, because reading undoes the string
        // escapes before it looks at the quotes.
        const std::string file = "[Desktop Entry]\nExec=" + EscapeValue(exec) + "\n";
        const std::optional<DesktopEntry> entry = DesktopEntry::Parse(file);
        ASSERT_TRUE(entry.has_value()) << file;
        const std::optional<Words> read = SplitExec(entry->Value("Exec").value_or(""));
        ASSERT_TRUE(read.has_value()) << file;
        EXPECT_THAT(*read, ElementsAreArray(words)) << file;
    }
}

TEST(DesktopEntry, EscapedValuesReadBackUnchanged) {
    // The backslash needs an escape of its own, or the text \s would come back as a blank. Blanks
    // next to the equals sign do not belong to a value, so a leading one has to be written as an
    // escape.
    for (const char* value : {"plain", " leading", "line\nbreak", "back\\slash", "tab\tand\rcr",
                              "\\s is not a blank", "trailing "}) {
        const std::optional<DesktopEntry> entry =
            DesktopEntry::Parse("[Desktop Entry]\nComment=" + EscapeValue(value) + "\n");
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->Value("Comment"), value);
    }
}

TEST(DesktopEntry, AKeyIsSetInItsGroupAndEverythingElseStays) {
    // The first Hidden in the group is replaced where it stands, and a missing one goes to the end
    // of the group, before the next header. New lines take the file's own line ends, a last line
    // without one gets it, and a missing group is added at the end.
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"[Desktop Entry]\nName=A\nHidden=false\n# note\n",
         "[Desktop Entry]\nName=A\nHidden=true\n# note\n"},
        {"[Desktop Entry]\nName=A\n[Desktop Action X]\nHidden=false\n",
         "[Desktop Entry]\nName=A\nHidden=true\n[Desktop Action X]\nHidden=false\n"},
        {"[Desktop Entry]\r\nName=A\r\n", "[Desktop Entry]\r\nName=A\r\nHidden=true\r\n"},
        {"[Desktop Entry]\nName=A", "[Desktop Entry]\nName=A\nHidden=true\n"},
        // GLib takes the last of a key, so a later one goes.
        {"[Desktop Entry]\n Hidden = false \nHidden=again\n[X]\nHidden=no\n[Desktop Entry]\nHidden=0\n",
         "[Desktop Entry]\nHidden=true\n[X]\nHidden=no\n[Desktop Entry]\n"},
        {"[Other]\nHidden=false\n", "[Other]\nHidden=false\n[Desktop Entry]\nHidden=true\n"},
        {"", "[Desktop Entry]\nHidden=true\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithDesktopEntryKey(c.text, "Hidden", "true"), c.result) << c.text;
        // Parse is used without a check for a value, which holds because each expected text has a
        // [Desktop Entry] group.
        EXPECT_TRUE(DesktopEntry::Parse(c.result)->Boolean("Hidden", false)) << c.text;
    }
}

}  // namespace
}  // namespace zorvi::autostart::test_desktop_entry
