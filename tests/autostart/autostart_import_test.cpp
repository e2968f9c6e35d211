// The desktop's own autostart entries read for an import: which entries start at login, what
// becomes of their Exec, and the section names they get in a list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "autostart/autostart_import.h"
#include "autostart/list_append.h"
#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::autostart {
namespace {

using ::testing::ElementsAreArray;

const std::string kUser = "/home/ann/.config/autostart";
const std::string kSystem = "/etc/xdg/autostart";

DesktopContext KdeWith(std::set<std::string> programs) {
    DesktopContext context;
    context.currentDesktops = DesktopNames("KDE");
    context.findProgram = [programs](std::string_view name) -> std::optional<std::string> {
        const std::string path = !name.empty() && name.front() == '/'
                                     ? std::string(name)
                                     : "/usr/bin/" + std::string(name);
        if (programs.count(path) == 0) return std::nullopt;
        return path;
    };
    return context;
}

std::string Entry(const std::string& keys) { return "[Desktop Entry]\nType=Application\n" + keys; }

TEST(AutostartImport, TakesWhatStartsAtLoginAndTellsWhyTheRestDoesNot) {
    const std::vector<AutostartFile> files = {
        {kUser, "mail.desktop", Entry("Name=Mail\nExec=thunderbird %u\n"), true},
        {kUser, "tracker.desktop", Entry("Exec=tracker\nHidden=true\n"), true},
        {kUser, "quoted.desktop",
         Entry("Name=My App\nExec=\"/opt/My App/app\" --name \"a b\" 'it''s' %U\n"
               "Path=/opt/My App\n"),
         true},
        {kUser, "off.desktop", Entry("Exec=thunderbird\nX-GNOME-Autostart-enabled=false\n"), true},
        {kUser, "zorvi-login.desktop",
         Entry("Exec=/usr/bin/zorvi /home/ann/login.zrv\nX-Zorvi-List=/home/ann/login.zrv\n"),
         true},
        {kSystem, "mail.desktop", Entry("Name=System mail\nExec=evolution\n")},
        {kSystem, "tracker.desktop", Entry("Exec=tracker\n")},
        {kSystem, "gnome-only.desktop", Entry("Exec=thunderbird\nOnlyShowIn=GNOME;XFCE;\n")},
        {kSystem, "kde-only.desktop", Entry("Name=Klipper\nExec=klipper\nOnlyShowIn=KDE;\n")},
        {kSystem, "not-kde.desktop", Entry("Exec=thunderbird\nNotShowIn=KDE;\n")},
        {kSystem, "tryexec.desktop", Entry("Exec=thunderbird\nTryExec=gone\n")},
        {kSystem, "service.desktop", "[Desktop Entry]\nType=Service\nExec=thunderbird\n"},
        {kSystem, "broken.desktop", "Name=no group\n"},
        {kSystem, "noexec.desktop", Entry("Name=Nothing\n")},
        {kSystem, "gone.desktop", Entry("Exec=gone --now\n")},
        {kSystem, "unnamed.desktop", Entry("Exec=/usr/bin/klipper\n")},
    };
    const AutostartScan scan = ScanAutostart(
        files, KdeWith({"/usr/bin/thunderbird", "/usr/bin/klipper", "/opt/My App/app"}));

    ASSERT_EQ(scan.programs.size(), 4u);
    const struct {
        const char* name;
        const char* program;
        const char* directory;
        const char* params;
        const char* file;
        bool user;
    } expected[] = {
        {"Klipper", "/usr/bin/klipper", "", "", "/etc/xdg/autostart/kde-only.desktop", false},
        {"Mail", "/usr/bin/thunderbird", "", "", "/home/ann/.config/autostart/mail.desktop", true},
        {"My App", "/opt/My App/app", "/opt/My App", "--name 'a b' its",
         "/home/ann/.config/autostart/quoted.desktop", true},
        {"unnamed", "/usr/bin/klipper", "", "", "/etc/xdg/autostart/unnamed.desktop", false},
    };
    for (std::size_t i = 0; i < scan.programs.size(); ++i) {
        const AutostartProgram& got = scan.programs[i];
        EXPECT_EQ(got.name, expected[i].name);
        EXPECT_EQ(got.program, expected[i].program);
        EXPECT_EQ(got.directory, expected[i].directory);
        EXPECT_EQ(got.params, expected[i].params);
        EXPECT_EQ(got.file, expected[i].file);
        EXPECT_EQ(got.userEntry, expected[i].user);
    }

    std::vector<std::string> skipped;
    for (const SkippedEntry& entry : scan.skipped)
        skipped.push_back(entry.file + ": " + entry.reason);
    EXPECT_THAT(skipped, ElementsAreArray(std::vector<std::string>{
                             "/etc/xdg/autostart/broken.desktop: it is no desktop entry",
                             "/etc/xdg/autostart/gnome-only.desktop: it is only for other desktops "
                             "(OnlyShowIn)",
                             "/etc/xdg/autostart/gone.desktop: its program gone is not there",
                             "/etc/xdg/autostart/noexec.desktop: its Exec is empty",
                             "/etc/xdg/autostart/not-kde.desktop: it is not for this desktop "
                             "(NotShowIn)",
                             "/home/ann/.config/autostart/off.desktop: it is turned off "
                             "(X-GNOME-Autostart-enabled=false)",
                             "/etc/xdg/autostart/service.desktop: it is no application",
                             "/home/ann/.config/autostart/tracker.desktop: it is hidden "
                             "(Hidden=true)",
                             "/etc/xdg/autostart/tryexec.desktop: its TryExec program gone is not "
                             "there",
                             "/home/ann/.config/autostart/zorvi-login.desktop: it runs a launch "
                             "list itself",
                         }));
}

TEST(AutostartImport, WithoutAKnownDesktopOnlyShowInEntriesAreNotStarted) {
    DesktopContext context = KdeWith({"/usr/bin/klipper"});
    context.currentDesktops = DesktopNames("");
    const AutostartScan scan =
        ScanAutostart({{kSystem, "k.desktop", Entry("Exec=klipper\nOnlyShowIn=KDE;\n")}}, context);
    EXPECT_TRUE(scan.programs.empty());
    EXPECT_THAT(DesktopNames("ubuntu:GNOME"),
                ElementsAreArray(std::vector<std::string>{"ubuntu", "GNOME"}));
}

TEST(AutostartImport, SectionNamesAreSafeForAListAndUnique) {
    EXPECT_THAT(
        SectionNamesFor({"Mail", "mail", "Mail, Calendar", "[Beta] App", "  ", "Config", "Notes",
                         "Line\nBreak"},
                        {"Notes", "MAIL 2"}),
        ElementsAreArray(std::vector<std::string>{"Mail", "mail 3", "Mail  Calendar", "(Beta) App",
                                                  "Program", "Config 2", "Notes 2", "Line Break"}));
}

}  // namespace
}  // namespace zorvi::autostart

namespace zorvi::autostart {
namespace {

TEST(ListAppend, ProgramsBecomeSectionsAtTheEndWithTheirNamesInTheOrder) {
    test::TempFolder folder;
    const std::string path = (folder.Path() / "login.zrv").string();
    test::WriteBytes(path, "[config]\norder=Mail\nvisible=1\n[Mail]\nprogram=/usr/bin/mail\n");
    ProfileFile list(path);
    const std::vector<std::string> names = AppendPrograms(
        list, {{"Mail", "/usr/bin/thunderbird", "", "--silent 'a b'", "f", true, "mail.desktop"},
               {"Clip, board", "/usr/bin/klipper", "/tmp", "", "g", false, "clip.desktop"}});
    ASSERT_TRUE(list.Commit()) << list.LastError();
    EXPECT_EQ(names, (std::vector<std::string>{"Mail 2", "Clip  board"}));
    EXPECT_EQ(test::ReadBytes(path),
              "[config]\norder=Mail,Mail 2,Clip  board\nvisible=1\n"
              "[Mail]\nprogram=/usr/bin/mail\n"
              "[Mail 2]\nprogram=/usr/bin/thunderbird\ndir=\nparams=--silent 'a b'\npriority=norm\n"
              "window=norm\npause_before=0\npause_after=0\ndisabled=0\nfreemem=0\n"
              "[Clip  board]\nprogram=/usr/bin/klipper\ndir=/tmp\nparams=\npriority=norm\n"
              "window=norm\npause_before=0\npause_after=0\ndisabled=0\nfreemem=0\n");
}

TEST(ListAppend, ANewListBeginsWithItsOrder) {
    test::TempFolder folder;
    const std::string path = (folder.Path() / "new.zrv").string();
    ProfileFile list(path);
    AppendPrograms(list, {{"Mail", "/usr/bin/thunderbird", "", "", "f", true, "mail.desktop"}});
    ASSERT_TRUE(list.Commit()) << list.LastError();
    // A new file has the system's own line ends.
    const std::string end = platform::NativeLineEnd();
    EXPECT_EQ(
        test::ReadBytes(path).rfind("[config]" + end + "order=Mail" + end + "[Mail]" + end, 0), 0u)
        << test::ReadBytes(path);
}

}  // namespace
}  // namespace zorvi::autostart
