// The editor's desktop services on Linux: the folder for test lists, the program filter, and
// handing a launch list to the launcher.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/desktop_open.h"
#include "platform/file_system_style.h"
#include "platform/temp_directory.h"
#include "support/scoped_variable_posix.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_desktop_services_posix {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryDirectoryPosix, TempThenTmpdirThenTmp) {
    using V = std::optional<std::string>;
    const struct {
        V temp;
        V tmpdir;
        const char* expected;
    } cases[] = {
        {"/var/temp/", "/other", "/var/temp/"},
        {std::nullopt, "/other", "/other"},
        {"", "/other", "/other"},  // set but empty counts as not set
        {std::nullopt, std::nullopt, "/tmp"},
        {"", "", "/tmp"},
    };
    for (const auto& c : cases) {
        ScopedVariable temp("TEMP", c.temp);
        ScopedVariable tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(platform::TemporaryDirectory(), c.expected);
    }
}

// A folder in which other users can swap a test list for their own (writable by them, no sticky
// bit) is not used: the user's runtime folder is, else a private folder in the user's cache.
TEST(FolderClosedToOthers, AFolderOthersMayRewriteIsReplacedByOneOfTheUsersOwn) {
    TempFolder scratch;
    const auto make = [&](const std::string& name, mode_t mode) {
        const std::string path = scratch.File(name);
        fs::create_directories(path);
        ::chmod(path.c_str(), mode);
        return path;
    };
    const std::string open = make("open", 0777);
    const std::string sticky = make("sticky", 01777);
    const std::string groupOnly = make("group", 0770);
    const std::string runtime = make("runtime", 0700);
    const std::string sharedRuntime = make("shared-runtime", 0755);
    const std::string home = make("home", 0755);
    const std::string cache = home + "/.cache/zorvi";
    using V = std::optional<std::string>;
    const struct {
        std::string folder;
        V runtime;
        std::string expected;
    } cases[] = {
        {sticky, runtime, sticky},
        {groupOnly, runtime, groupOnly},
        {scratch.File("missing"), runtime,
         scratch.File("missing")},  // creating in it fails later, and says so
        {open, runtime, runtime},
        {open, std::nullopt, cache},
        {open, sharedRuntime, cache},
        {open, "relative", cache},
    };
    ScopedVariable homeVariable("HOME", home);
    ScopedVariable cacheHome("XDG_CACHE_HOME", std::nullopt);
    for (const auto& c : cases) {
        ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(platform::FolderClosedToOthers(c.folder), c.expected) << c.folder;
    }
    struct stat status {};
    ASSERT_EQ(::lstat(cache.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);

    // A cache folder left open is closed again; one that is a link is not used.
    ::chmod(cache.c_str(), 0777);
    ScopedVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(platform::FolderClosedToOthers(open), cache);
    ASSERT_EQ(::lstat(cache.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    fs::remove(cache);
    fs::create_directory_symlink(open, cache);
    EXPECT_EQ(platform::FolderClosedToOthers(open), open);
}

// Every spelling of one file has one canonical path; a missing file keeps its name in its
// resolved folder.
TEST(FileSystemStylePosix, CanonicalPathsResolveLinksDotsAndDoubledSlashes) {
    TempFolder folder;
    const fs::path root = fs::canonical(folder.Path());
    fs::create_directories(root / "lists" / "sub");
    WriteBytes((root / "lists" / "login.zrv").string(), "");
    fs::create_directory_symlink(root / "lists", root / "linked");
    const std::string list = (root / "lists" / "login.zrv").string();
    const struct {
        std::string given;
        std::string canonical;
    } cases[] = {
        {list, list},
        {root.string() + "/lists/./login.zrv", list},
        {root.string() + "/lists//login.zrv", list},
        {root.string() + "/lists/sub/../login.zrv", list},
        {root.string() + "/linked/login.zrv", list},
        {root.string() + "/linked/gone.zrv", (root / "lists" / "gone.zrv").string()},
        {root.string() + "/linked/./sub/../gone.zrv", (root / "lists" / "gone.zrv").string()},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::CanonicalPath(c.given), c.canonical) << c.given;
}

TEST(FileSystemStylePosix, ProgramsAreNotPickedOutByAnExtension) {
    EXPECT_EQ(platform::PathSeparator(), '/');
    const std::string filter = platform::ProgramFileFilter();
    EXPECT_TRUE(filter.starts_with("All files|*|")) << filter;
    EXPECT_EQ(filter.find(".exe"), std::string::npos) << filter;
    EXPECT_NE(filter.find(platform::kExecutableFilesPattern), std::string::npos) << filter;
}

using Outcome = platform::ListOpening::Outcome;

// A stand-in for the launcher or xdg-open: it waits until the test lets it go, then records its
// argument, so that the opener's return shows it did not wait for the program.
class OpenLaunchList : public ::testing::Test {
protected:
    std::string Script(const std::string& name, const std::string& record) {
        const std::string path = folder_.File(name);
        WriteBytes(path, "#!/bin/sh\nwhile [ ! -e '" + Go() +
                             "' ]; do sleep 0.02; done\nprintf '%s' \"$1\" > '" +
                             folder_.File(record) + "'\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }
    std::string Go() const { return folder_.File("go"); }
    // What the stand-in recorded, once it has.
    std::optional<std::string> Recorded(const std::string& record) const {
        for (int i = 0; i < 1500; ++i) {
            if (fs::exists(folder_.File(record)) && !ReadBytes(folder_.File(record)).empty()) {
                return ReadBytes(folder_.File(record));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    void MimeTypes(const std::string& globs) {
        fs::create_directories(folder_.Path() / "data" / "mime");
        WriteBytes((folder_.Path() / "data" / "mime" / "globs2").string(), globs);
    }

    TempFolder folder_;
    ScopedVariable dataHome_{"XDG_DATA_HOME", (folder_.Path() / "data").string()};
    ScopedVariable dataDirs_{"XDG_DATA_DIRS", (folder_.Path() / "no-data").string()};
    ScopedVariable path_{"PATH", folder_.Path().string() + ":/usr/bin:/bin"};
};

// Test must reach the launcher, whatever program the desktop opens launch lists with (a text
// editor, say): xdg-open is never asked.
TEST_F(OpenLaunchList, TheLauncherGetsTheFileWhateverTheDesktopOpensListsWith) {
    const std::string launcher = Script("launcher", "launcher-got");
    Script("xdg-open", "xdg-open-got");
    const struct {
        const char* globs;
    } cases[] = {
        {nullptr},
        {"# no types\n50:text/plain:*.txt\n50:application/x-zrv-like:*.zrv.bak\n"},
        {"50:text/plain:*.txt\n50:application/x-zorvi:*.ZRV\n"},
    };
    int round = 0;
    for (const auto& c : cases) {
        if (c.globs) MimeTypes(c.globs);
        fs::remove(Go());
        fs::remove(folder_.File("launcher-got"));
        const std::string list = folder_.File("my list " + std::to_string(round++) + ".zrv");

        ASSERT_EQ(platform::OpenLaunchList(list, launcher).outcome, Outcome::Started);

        EXPECT_FALSE(fs::exists(folder_.File("launcher-got")));  // still waiting for "go"
        WriteBytes(Go(), "");
        EXPECT_EQ(Recorded("launcher-got"), list);
    }
    EXPECT_FALSE(fs::exists(folder_.File("xdg-open-got")));
}

// Where the launcher is not beside the editor (a build tree, a launcher installed elsewhere), the
// one in PATH runs the list; only when there is none is the list refused, naming where it looked.
TEST_F(OpenLaunchList, WithoutTheGivenLauncherTheOneInPathRunsTheList) {
    fs::create_directories(folder_.Path() / "bin");
    const std::string inPath = Script("bin/zorvi", "path-launcher-got");
    WriteBytes(folder_.File("not-a-program"), "text");
    const std::string list = folder_.File("x.zrv");
    WriteBytes(Go(), "");
    for (const std::string& given :
         {folder_.File("no-launcher"), folder_.File("not-a-program"), folder_.Path().string()}) {
        fs::remove(folder_.File("path-launcher-got"));
        ScopedVariable path("PATH",
                            folder_.File("empty") + ":" + folder_.File("bin") + ":/usr/bin:/bin");
        ASSERT_EQ(platform::OpenLaunchList(list, given).outcome, Outcome::Started) << given;
        EXPECT_EQ(Recorded("path-launcher-got"), list) << given;
    }

    ScopedVariable noLauncherInPath("PATH", folder_.File("empty"));
    const platform::ListOpening opening =
        platform::OpenLaunchList(list, folder_.File("no-launcher"));
    EXPECT_EQ(opening.outcome, Outcome::LauncherNotFound);
    EXPECT_EQ(opening.detail, folder_.File("no-launcher"));
}

TEST_F(OpenLaunchList, ALauncherThatCannotStartIsReportedWithTheSystemsReason) {
    const std::string broken = folder_.File("broken-launcher");
    WriteBytes(broken, std::string("\x7f"
                                   "ELF junk",
                                   8));
    ::chmod(broken.c_str(), 0755);
    const platform::ListOpening opening = platform::OpenLaunchList(folder_.File("x.zrv"), broken);
    EXPECT_EQ(opening.outcome, Outcome::Failed);
    EXPECT_NE(opening.detail.find(broken), std::string::npos) << opening.detail;
    EXPECT_NE(opening.detail.find(std::strerror(ENOEXEC)), std::string::npos) << opening.detail;
}

// What the launcher says for a test reaches the editor once it has ended: its exit code as a
// shell tells it, and its standard error.
TEST_F(OpenLaunchList, TheWatchTellsTheExitCodeAndTheStandardErrorOnceTheLauncherEnded) {
    const struct {
        const char* what;
        const char* body;  // of the stand-in, after it was let go
        int exitCode;
        const char* errorOutput;
    } cases[] = {
        {"a run that went well", "exit 0", 0, ""},
        {"a program that is not there",
         "echo \"zorvi: $1, entry [Notes]: cannot start\" >&2; echo out; exit 2", 2,
         "zorvi: LIST, entry [Notes]: cannot start\n"},
        {"ended by a signal", "kill -TERM $$", 128 + SIGTERM, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Go());
        const std::string launcher = folder_.File("reporting-launcher");
        WriteBytes(launcher, "#!/bin/sh\nwhile [ ! -e '" + Go() + "' ]; do sleep 0.02; done\n" +
                                 c.body + "\n");
        ::chmod(launcher.c_str(), 0755);
        const std::string list = folder_.File("x.zrv");
        const platform::ListOpening opening = platform::OpenLaunchList(list, launcher);
        ASSERT_EQ(opening.outcome, Outcome::Started);
        ASSERT_TRUE(opening.watch);
        platform::LauncherReport report;
        EXPECT_FALSE(opening.watch->Ended(report)) << "ended before it was let go";
        WriteBytes(Go(), "");
        bool ended = false;
        for (int i = 0; i < 1500 && !ended; ++i) {
            ended = opening.watch->Ended(report);
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(report.exitCode, c.exitCode);
        std::string expected = c.errorOutput;
        if (const auto at = expected.find("LIST"); at != std::string::npos) {
            expected.replace(at, 4, list);
        }
        EXPECT_EQ(report.errorOutput, expected);
    }
}

TEST(LauncherBesideThisProgram, IsTheLauncherInTheFolderOfTheRunningProgram) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(platform::LauncherBesideThisProgram(), (self.parent_path() / "zorvi").string());
}

}  // namespace
}  // namespace zorvi::test::test_desktop_services_posix
