// The Browse button: the dialog it runs and the program and folder it fills in.
#include <gtest/gtest.h>

#include <string>

#include "editor/program_folder.h"
#include "editor_fixture.h"

namespace zorvi::editor::test::test_browse {
namespace {

// The separator is given by the caller, so both systems' rules can be tested on either. A root
// keeps its separator, "/setup" giving "/" and "C:\setup.exe" giving "C:\", because "C:" alone
// would not mean the root. A bare name has no folder and gives an empty text.
TEST(ProgramFolder, IsThePathBeforeItsLastSeparatorAndARootKeepsItsSeparator) {
    const struct {
        const char* path;
        char separator;
        const char* folder;
    } cases[] = {
        {"C:\\Tools\\Editor\\edit.exe", '\\', "C:\\Tools\\Editor"},
        {"C:\\setup.exe", '\\', "C:\\"},
        {"\\\\server\\share\\tool.exe", '\\', "\\\\server\\share"},
        {"C:\\dir.with.dots\\tool", '\\', "C:\\dir.with.dots"},
        {"/usr/local/bin/tool", '/', "/usr/local/bin"},
        {"/setup", '/', "/"},
        {"/opt/my apps/run me", '/', "/opt/my apps"},
        {"tool", '/', ""},
        {"C:/mixed\\tool.exe", '\\', "C:/mixed"},
        {"/home/a\\b", '/', "/home"},  // a backslash is part of a name on Linux
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramFolder(c.path, c.separator), c.folder) << c.path;
}

class Browse : public EditorTest {
protected:
    // Joins with the scripted system's own separator, the one the chosen path should be split at
    // again; the expected folder is then the temporary folder on any platform.
    std::string InFolder(const std::string& name) const {
        return folder.Path().string() + system.PathSeparator() + name;
    }
};

// Program and folder are both replaced, even though the section already had a folder of its own,
// "somewhere else".
TEST_F(Browse, RunsTheOpenDialogForProgramsAndFillsProgramAndFolder) {
    StartWith("[config]\norder=Mail\n[Mail]\nprogram=old\ndir=somewhere else\n");
    form.OpenDialog1.DefaultExt = "zrv";  // left by an earlier command
    form.OpenDialog1.InitialDir = "start";
    host.openAnswers.push_back(InFolder("edit"));

    ASSERT_TRUE(Click(form.BBrowseFileName));

    ASSERT_EQ(host.openRuns.size(), 1u);
    // The extension left over from a list command must be cleared, or it could be added to a
    // program chosen without one. The starting folder is left as it was.
    EXPECT_EQ(host.openRuns[0].DefaultExt, "");
    EXPECT_EQ(host.openRuns[0].Filter, system.programFilter);
    EXPECT_EQ(host.openRuns[0].FileName, "");
    EXPECT_EQ(host.openRuns[0].InitialDir, "start");
    EXPECT_EQ(form.EFileName.Text(), InFolder("edit"));
    EXPECT_EQ(form.EDefDir.Text(), folder.Path().string());
    EXPECT_TRUE(form.Modified);
    EXPECT_TRUE(SaveEnabled());
    // The record gets the values with the next store.
    EXPECT_EQ(form.CurrentSection()->Program, "old");
    // The save stores the panel first; only then does the record hold the folder.
    ASSERT_TRUE(form.SaveDocument());
    EXPECT_EQ(form.CurrentSection()->Dir, folder.Path().string());
}

// No value in the answer stands for Cancel. Both edits keep their text, and the list does not
// count as changed.
TEST_F(Browse, CancelChangesNothing) {
    StartWith("[config]\norder=Mail\n[Mail]\nprogram=old\ndir=d\n");
    host.openAnswers.push_back(std::nullopt);
    ASSERT_TRUE(Click(form.BBrowseFileName));
    EXPECT_EQ(form.EFileName.Text(), "old");
    EXPECT_EQ(form.EDefDir.Text(), "d");
    EXPECT_FALSE(form.Modified);
}

// Being greyed stops the user's typing but not an assignment from code, so Browse still fills both
// edits.
TEST_F(Browse, FillsTheGreyedEditsOfADisabledSection) {
    StartWith("[config]\norder=Mail\n[Mail]\nprogram=old\ndisabled=1\n");
    ASSERT_FALSE(form.EFileName.Enabled());
    host.openAnswers.push_back(InFolder("tool"));
    ASSERT_TRUE(Click(form.BBrowseFileName));
    EXPECT_EQ(form.EFileName.Text(), InFolder("tool"));
    EXPECT_EQ(form.EDefDir.Text(), folder.Path().string());
}

// The edits would belong to no section: nothing is asked and nothing changes.
TEST_F(Browse, WithNoSectionListedRunsNoDialog) {
    // An empty order gives a list without sections, so there is no record the chosen program could
    // be stored in.
    StartWith("[config]\norder=\n");
    ASSERT_TRUE(Click(form.BBrowseFileName));
    EXPECT_TRUE(host.openRuns.empty());
    EXPECT_FALSE(form.Modified);
}

}  // namespace
}  // namespace zorvi::editor::test::test_browse
