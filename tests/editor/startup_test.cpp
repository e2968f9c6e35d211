// Start-up: the command line's path, the first document, the window's own commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/command_line.h"
#include "editor_fixture.h"

namespace zorvi::editor::test::test_startup {
namespace {

// A tail that holds no separator gets the directory and one separator in front, and the directory
// is returned as the start directory. Any other tail, the empty one included, comes back unchanged
// with an empty start directory. Nothing is tidied: "C:\" plus a separator gives two backslashes,
// "C:list.zrv" counts as a bare name, and quotes and trailing spaces stay.
TEST(CommandLine, ABareFileNameIsCompletedWithTheCurrentDirectory) {
    const struct {
        const char* tail;
        const char* directory;
        // Decides what counts as a bare name and is also what joins the two parts, so the rows for
        // both systems run on either one.
        char separator;
        const char* path;
        // Empty unless the directory was used to complete the name.
        const char* startDirectory;
    } cases[] = {
        {"", "C:\\Lists", '\\', "", ""},
        {"list.zrv", "C:\\Lists", '\\', "C:\\Lists\\list.zrv", "C:\\Lists"},
        {"list.zrv", "C:\\", '\\', "C:\\\\list.zrv", "C:\\"},
        {"..\\list.zrv", "C:\\Lists", '\\', "..\\list.zrv", ""},
        {"sub\\list.zrv", "C:\\Lists", '\\', "sub\\list.zrv", ""},
        {"C:list.zrv", "C:\\Lists", '\\', "C:\\Lists\\C:list.zrv", "C:\\Lists"},
        {"\"C:\\my list.zrv\"", "C:\\", '\\', "\"C:\\my list.zrv\"", ""},
        {"my list.zrv  ", "C:\\L", '\\', "C:\\L\\my list.zrv  ", "C:\\L"},
        {"list.zrv", "/home/u", '/', "/home/u/list.zrv", "/home/u"},
        {"lists/a.zrv", "/home/u", '/', "lists/a.zrv", ""},
        {"list.zrv", "/", '/', "//list.zrv", "/"},
    };
    for (const auto& c : cases) {
        const CommandLinePath resolved = ResolveCommandLinePath(c.tail, c.directory, c.separator);
        EXPECT_EQ(resolved.path, c.path) << c.tail;
        EXPECT_EQ(resolved.startDirectory, c.startDirectory) << c.tail;
    }
}

// Options count only up to the first name or "--"; from there on the words are joined with single
// spaces into one name, so an unquoted "my list.zrv" still works. Help wins over version even when
// it comes second. A lone "-" is a name, while an unknown option refuses the whole line and leaves
// the tail empty.
TEST(CommandLine, TheLinuxEditorAnswersItsOptionsAndTakesTheRestAsOneName) {
    using Action = EditorCommand::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string tail;
    };
    const std::vector<Case> cases = {
        {{}, Action::Open, ""},
        {{"my", "list.zrv"}, Action::Open, "my list.zrv"},
        {{"--help"}, Action::Help, ""},
        {{"-h", "list.zrv"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--version", "--help"}, Action::Help, ""},
        // After the first name every word belongs to it, options included.
        {{"list.zrv", "--help"}, Action::Open, "list.zrv --help"},
        {{"--", "--help"}, Action::Open, "--help"},
        {{"--", "-", "x"}, Action::Open, "- x"},
        {{"-"}, Action::Open, "-"},
        {{"--"}, Action::Open, ""},
        {{"--no-such-option", "list.zrv"}, Action::Refuse, ""},
        {{"-x"}, Action::Refuse, ""},
    };
    for (const Case& c : cases) {
        // Brackets keep the word limits visible in a failure: [my][list.zrv] is not the same case
        // as [my list.zrv].
        std::string given;
        for (const std::string& word : c.arguments) given += "[" + word + "]";
        const EditorCommand command = ParseEditorArguments(c.arguments);
        EXPECT_EQ(command.action, c.action) << given;
        EXPECT_EQ(command.tail, c.tail) << given;
        // The refusal text goes with the action both ways: present for Refuse, empty for every
        // other action.
        EXPECT_EQ(command.refusal.empty(), c.action != Action::Refuse) << given;
    }
    // The message has to name the option that was not understood.
    EXPECT_NE(ParseEditorArguments({"-x"}).refusal.find("-x"), std::string::npos);
}

using Startup = EditorTest;

// Without a path there is still one record, with an empty name, so the panel has a section to show
// and its controls are enabled. It does not count as a change: Save stays off, while Save As is
// available.
TEST_F(Startup, WithoutAPathTheEditorShowsOneUnnamedSelectedSection) {
    Start();
    EXPECT_EQ(Listed(), std::vector<std::string>{""});
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(form.CurrentSection(), form.Sections().Head().Next);
    EXPECT_EQ(form.CurrentIndex(), 0);
    EXPECT_EQ(form.EPauseBefore.Text(), "0");
    EXPECT_EQ(form.RGPriority.ItemIndex(), 1);
    EXPECT_FALSE(SaveEnabled());
    EXPECT_TRUE(form.SaveAs.Enabled());
    EXPECT_EQ(form.CurrentFileName, "");
    EXPECT_EQ(form.StartDirectory, "");
    for (TControl* c : form.SettingsControls()) EXPECT_TRUE(c->Enabled()) << c->Name();
}

TEST_F(Startup, AListOnTheCommandLineIsLoadedAndItsFirstSectionShown) {
    const std::string path = folder.File("start.zrv");
    // visible=0 is the opposite of the box it sets: the list is not visible, so Invisible
    // launching is ticked.
    WriteBytes(path, "[config]\norder=First,Second\nvisible=0\n[First]\nprogram=f.exe\n");
    form.InitializeEditor(path, "C:\\Start");
    // Checked before the form is shown, so that it tells about the loading alone.
    EXPECT_FALSE(form.Modified);  // loading ticked Invisible launching while Updating was set
    form.FormShow();
    EXPECT_EQ(form.CurrentFileName, path);
    EXPECT_EQ(form.StartDirectory, "C:\\Start");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(form.EFileName.Text(), "f.exe");
    EXPECT_TRUE(form.CBInvisible.Checked());
    // Must be off again after loading, since changes made while it is set do not mark the list as
    // modified.
    EXPECT_FALSE(form.Updating);
}

TEST_F(Startup, WindowCommands) {
    Start();
    form.About1.UserClick();
    form.TBAbout.UserClick();
    EXPECT_EQ(host.aboutShown, 2);

    // Gives the unnamed section a name, which is both a change to save and the word expected in
    // the order key.
    TypeName("A");
    const std::string path = folder.File("right.zrv");
    // The document has no file yet, so Save has to ask for one; this is the answer it will get.
    host.saveAnswers.push_back(path);
    form.TBSave.UserClick(TMouseButton::Right);  // any mouse button saves
    EXPECT_EQ(KeyIn(path, "config", "order"), "A");

    // The save above left nothing modified. If it had not, the exit would put a question first.
    form.Exit1.UserClick();  // nothing to save: no question
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.windowClosed);
}

TEST_F(Startup, ControlsCarryTheirCaptionsAndHints) {
    EXPECT_EQ(form.CBInvisible.Caption(), "Invisible launching");
    EXPECT_EQ(form.CBInvisible.Hint(), "Do not show Zorvi window when launching");
    // The arrows and the edit are compared with their labels, so a hint can be reworded in one go
    // but must stay the same for both.
    EXPECT_EQ(form.UDFreeMegs.Hint(), form.LFreeMegs.Hint());
    EXPECT_EQ(form.EPauseAfter.Hint(), form.LPauseAfter.Hint());
    EXPECT_EQ(form.TBSave.Hint(), "Save");
    EXPECT_EQ(form.TBNew.Hint(), "");
    EXPECT_EQ(form.Save1.ShortCut(), "Ctrl+S");
    // The order matters as well as the words, because the form works with the item's index: a new
    // section shows index 0, Normal.
    EXPECT_EQ(form.RGWindowPosition.Items(),
              (std::vector<std::string>{"Normal", "Maximized", "Minimized", "Hidden"}));
    EXPECT_EQ(form.UDPauseBefore.Max(), 32000);
    // A pause has two limits, and the typed one is far above the other, 86400000 against 32000.
    // For the free memory both are 256.
    EXPECT_EQ(form.UDPauseBefore.TypedMax(), 86400000);
    EXPECT_EQ(form.UDPauseAfter.TypedMax(), 86400000);
    EXPECT_EQ(form.UDFreeMegs.TypedMax(), form.UDFreeMegs.Max());
    EXPECT_EQ(form.UDPauseBefore.Increment(), 100);
    EXPECT_EQ(form.UDFreeMegs.Max(), 256);
}

}  // namespace
}  // namespace zorvi::editor::test::test_startup
