// The launcher's --import-autostart against a recording platform and a list on disk: what is
// added, what is told, and a list left alone when there is nothing to add.

#include <gtest/gtest.h>

#include "launcher/command_dispatch.h"
#include "platform/file_io.h"
#include "platform/file_system_style.h"
#include "recording_platform.h"
#include "support/temp_folder.h"

namespace zorvi::launcher::test_import_command {
namespace {

using recording::EventLog;
using recording::RecordingPlatform;

// What one import leaves for a test to look at. The exit code starts at -1, which no test here
// expects, so a run that never set it cannot pass for a success.
struct ImportRun {
    EventLog log;
    int exitCode = -1;
};

// Takes the whole command through RunCommand, with the scan and the result of the list's read
// check handed in. The platform answers that check from listCheck and not from the disk, so a test
// with no file at the path has to pass the problem itself; the default goes with a list written
// beforehand.
ImportRun Import(const std::string& list, const autostart::AutostartScan& scan,
                 platform::ReadCheck listCheck = {}) {
    ImportRun run;
    RecordingPlatform platform(run.log);
    // The lists are real files in a temporary folder: paths of the system the test runs on.
    platform.separator = platform::PathSeparator();
    // The tests give the list's whole path, so this folder must play no part: a path joined to it
    // would miss the temporary folder.
    platform.currentDirectory = "/nowhere";
    platform.autostartScan = scan;
    platform.listCheck = listCheck;
    run.exitCode = RunCommand(ParsePosixArguments({"--import-autostart", list}),
                              CommandLineStyle::Posix, platform.System(),
                              [](const std::string&) -> std::unique_ptr<LaunchList> {
                                  // ADD_FAILURE marks the test as failed but does not leave the
                                  // function, so something still has to be returned.
                                  ADD_FAILURE() << "an import runs no list";
                                  return nullptr;
                              })
                       .exitCode;
    return run;
}

// Two programs to add and one left out with its reason. Mail shares its name with the section some
// tests write beforehand but starts another program; Clipboard's name is free.
autostart::AutostartScan MailAndClipboard() {
    autostart::AutostartScan scan;
    scan.programs = {{"Mail", "/usr/bin/thunderbird", "", "--silent",
                      "/home/a/.config/autostart/mail.desktop", true, "mail.desktop"},
                     {"Clipboard", "/usr/bin/klipper", "", "", "/etc/xdg/autostart/klipper.desktop",
                      false, "klipper.desktop"}};
    scan.skipped = {{"/etc/xdg/autostart/tracker.desktop", "it is hidden (Hidden=true)"}};
    return scan;
}

TEST(ImportCommand, AddsTheProgramsAtTheEndAndTellsWhatWasLeftOut) {
    test::TempFolder folder;
    const std::string list = (folder.Path() / "login.zrv").string();
    // The list's own Mail starts /usr/bin/mail and the scan's Mail starts thunderbird, so the new
    // entry is no repeat and has to get a free name, [Mail 2].
    test::WriteBytes(list, "[config]\norder=Mail\n[Mail]\nprogram=/usr/bin/mail\n");
    const ImportRun run = Import(list, MailAndClipboard());
    EXPECT_EQ(run.exitCode, 0);
    // The next check reads log[0], which an empty log does not have, so the test has to stop here
    // if the size is wrong.
    ASSERT_EQ(run.log.size(), 1u);
    EXPECT_EQ(run.log[0], "output Added to " + list +
                              ":\n"
                              "[Mail 2] /usr/bin/thunderbird\n"
                              "   from /home/a/.config/autostart/mail.desktop\n"
                              "[Clipboard] /usr/bin/klipper\n"
                              "   from /etc/xdg/autostart/klipper.desktop\n"
                              "Not added:\n"
                              "/etc/xdg/autostart/tracker.desktop: it is hidden (Hidden=true)\n"
                              "The desktop's own entries are left as they are: turn them off in "
                              "its startup settings, or these programs start twice.\n");
    const std::string text = test::ReadBytes(list);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the new order. The old name stays first and the file's own line ends are
    // kept.
    EXPECT_EQ(text.rfind("[config]\norder=Mail,Mail 2,Clipboard\n", 0), 0u) << text;
    EXPECT_NE(text.find("[Mail 2]\nprogram=/usr/bin/thunderbird\ndir=\nparams=--silent\n"),
              std::string::npos)
        << text;
}

TEST(ImportCommand, AMissingListIsMadeAndNothingToAddLeavesItAlone) {
    test::TempFolder folder;
    const std::string made = (folder.Path() / "new.zrv").string();
    EXPECT_EQ(Import(made, MailAndClipboard(), {platform::ReadProblem::Missing, ""}).exitCode, 0);
    // With no list there before, Mail is free as a name and gets no number.
    const std::string end = platform::NativeLineEnd();  // a new file's line ends
    EXPECT_EQ(test::ReadBytes(made).rfind(
                  "[config]" + end + "order=Mail,Clipboard" + end + "[Mail]" + end, 0),
              0u)
        << test::ReadBytes(made);

    const std::string untouched = (folder.Path() / "none.zrv").string();
    // An empty scan has nothing left out either, so the message ends without a "Not added:" part.
    const ImportRun run = Import(untouched, {}, {platform::ReadProblem::Missing, ""});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.log, EventLog{"output The desktop starts no program at login that could be "
                                "added; " +
                                untouched + " is left as it is.\n"});
    EXPECT_FALSE(std::filesystem::exists(untouched));
}

TEST(ImportCommand, ASecondImportPassesOverWhatTheListStartsAlready) {
    test::TempFolder folder;
    const std::string list = (folder.Path() / "login.zrv").string();
    test::WriteBytes(list, "[config]\norder=Mail\n[Mail]\nprogram=/usr/bin/mail\n");
    // The first import has to succeed, since its bytes are the measure for the second one.
    ASSERT_EQ(Import(list, MailAndClipboard()).exitCode, 0);
    const std::string once = test::ReadBytes(list);

    const ImportRun again = Import(list, MailAndClipboard());
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(test::ReadBytes(list), once);
    ASSERT_EQ(again.log.size(), 1u);
    // The scan's own omissions come first, then the repeats. Mail is matched to [Mail 2] and not
    // to [Mail]: what an entry starts decides, not its name.
    EXPECT_EQ(again.log[0],
              "output The desktop starts no program at login that could be added; " + list +
                  " is left as it is.\n"
                  "Not added:\n"
                  "/etc/xdg/autostart/tracker.desktop: it is hidden (Hidden=true)\n"
                  "/home/a/.config/autostart/mail.desktop: the list starts it already, as the "
                  "section [Mail 2]\n"
                  "/etc/xdg/autostart/klipper.desktop: the list starts it already, as the section "
                  "[Clipboard]\n");
}

TEST(ImportCommand, AListThatIsThereButCannotBeReadIsNotTouched) {
    test::TempFolder folder;
    const std::string list = (folder.Path() / "login.zrv").string();
    // Unlike a missing list, which is made, one with another read problem ends the import with 2.
    // The check below that no file exists shows that nothing was written on the way.
    const ImportRun run = Import(list, MailAndClipboard(), {platform::ReadProblem::IsFolder, ""});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.log,
              EventLog{"problem " + list + ": cannot be read: it is a folder, not a launch list"});
    EXPECT_FALSE(std::filesystem::exists(list));
}

}  // namespace
}  // namespace zorvi::launcher::test_import_command
