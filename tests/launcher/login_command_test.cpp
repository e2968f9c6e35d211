// The launcher's --login against a recording platform: which path an entry gets, what is told,
// and the exit codes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/launch_run.h"
#include "launcher/login_command.h"
#include "recording_platform.h"

namespace zorvi::launcher {
namespace {

using recording::EventLog;
using recording::RecordingPlatform;
using ::testing::ElementsAreArray;

struct LoginRun {
    EventLog log;
    int exitCode = -1;
};

LoginRun Login(const std::vector<std::string>& arguments,
               const std::function<void(RecordingPlatform&)>& setUp = {}) {
    LoginRun run;
    RecordingPlatform platform(run.log);
    platform.separator = '/';
    platform.currentDirectory = "/home/ann/lists";
    if (setUp) setUp(platform);
    run.exitCode = RunCommand(ParsePosixArguments(arguments), CommandLineStyle::Posix, platform,
                              [](const std::string&) -> std::unique_ptr<LaunchList> {
                                  ADD_FAILURE() << "--login opens no list";
                                  return nullptr;
                              })
                       .exitCode;
    return run;
}

TEST(LoginCommand, AnEntryGetsTheListsAbsolutePathAndSaysWhereItIsSet) {
    const struct {
        const char* list;
        const char* path;
    } cases[] = {
        {"login.zrv", "/home/ann/lists/login.zrv"},
        {"sub/login.zrv", "/home/ann/lists/sub/login.zrv"},
        {"/etc/zorvi/login.zrv", "/etc/zorvi/login.zrv"},
        {"My Login.zrv", "/home/ann/lists/My Login.zrv"},
    };
    for (const auto& c : cases) {
        const LoginRun run = Login({"--login", "add", c.list});
        EXPECT_THAT(run.log,
                    ElementsAreArray(EventLog{std::string("login add ") + c.path,
                                              std::string("output ") + c.path +
                                                  " now runs at every login (set in "
                                                  "/home/u/.config/autostart/zorvi-l.desktop).\n"}))
            << c.list;
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(LoginCommand, FailuresAreToldAndEndWithTheirCodes) {
    const LoginRun missing = Login({"--login", "add", "gone.zrv"}, [](RecordingPlatform& p) {
        p.listCheck = {platform::ReadProblem::Missing, ""};
    });
    EXPECT_THAT(missing.log, ElementsAreArray(EventLog{
                                 "problem /home/ann/lists/gone.zrv: cannot be read: there is no "
                                 "such file"}))
        << "a list that cannot be read now is not set to run at login";
    EXPECT_EQ(missing.exitCode, 2);

    const LoginRun refused = Login({"--login", "add", "/l.zrv"}, [](RecordingPlatform& p) {
        p.loginChange = {false, "", "the folder /x cannot be made (Permission denied)"};
    });
    EXPECT_EQ(refused.log.back(),
              "problem /l.zrv cannot be set to run at login: the folder /x "
              "cannot be made (Permission denied)");
    EXPECT_EQ(refused.exitCode, 2);

    const LoginRun none = Login({"--login", "remove", "/l.zrv"}, [](RecordingPlatform& p) {
        p.loginChange = {false, "", "no login entry runs /l.zrv"};
    });
    EXPECT_THAT(none.log, ElementsAreArray(EventLog{"login remove /l.zrv",
                                                    "problem no login entry runs /l.zrv"}));
    EXPECT_EQ(none.exitCode, 2);

    const LoginRun nowhere = Login({"--login", "remove", "l.zrv"},
                                   [](RecordingPlatform& p) { p.currentDirectory.reset(); });
    EXPECT_EQ(nowhere.exitCode, 1);
}

TEST(LoginCommand, RemovingAListThatIsGoneStillRemovesItsEntry) {
    const LoginRun run = Login({"--login", "remove", "/gone/l.zrv"}, [](RecordingPlatform& p) {
        p.listCheck = {platform::ReadProblem::Missing, ""};
    });
    EXPECT_EQ(run.log.front(), "login remove /gone/l.zrv");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(LoginCommand, ListTellsEachListAndWhereItIsSet) {
    EXPECT_THAT(Login({"--login", "list"}).log,
                ElementsAreArray(EventLog{"output No list runs at login.\n"}));
    const LoginRun run = Login({"--login", "list"}, [](RecordingPlatform& p) {
        p.loginEntries = {
            {"/home/ann/login.zrv", "/home/ann/.config/autostart/zorvi-login.desktop"},
            {"/home/ann/work.zrv", "/home/ann/.config/autostart/zorvi-work.desktop"}};
    });
    EXPECT_THAT(run.log,
                ElementsAreArray(EventLog{"output /home/ann/login.zrv\n"
                                          "   runs at login, set in "
                                          "/home/ann/.config/autostart/zorvi-login.desktop\n"
                                          "/home/ann/work.zrv\n"
                                          "   runs at login, set in "
                                          "/home/ann/.config/autostart/zorvi-work.desktop\n"}));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(LoginCommand, WindowsPathsAreAbsoluteByDriveOrShare) {
    const struct {
        const char* list;
        const char* path;
    } cases[] = {
        {"login.zrv", "C:\\work\\login.zrv"},
        {"C:\\lists\\login.zrv", "C:\\lists\\login.zrv"},
        {"C:/lists/login.zrv", "C:/lists/login.zrv"},
        {"\\\\server\\share\\login.zrv", "\\\\server\\share\\login.zrv"},
        {"lists\\login.zrv", "C:\\work\\lists\\login.zrv"},
    };
    for (const auto& c : cases) {
        EventLog log;
        RecordingPlatform platform(log);  // C:\work, '\'
        EXPECT_EQ(AbsoluteListPath(c.list, platform), c.path) << c.list;
    }
}

}  // namespace
}  // namespace zorvi::launcher
