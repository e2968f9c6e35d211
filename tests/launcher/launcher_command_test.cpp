// The launcher's command line on each system: options, the end of the options, the list's name.

#include <gtest/gtest.h>

#include "launcher/command_dispatch.h"
#include "launcher/launcher_command.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_launcher_command {
namespace {

using Action = LauncherCommand::Action;

// What one command line must parse to, compared member by member in ExpectCommand. The tables fill
// it by position, so the order of the members is part of each row: {Action::Run, "a.zrv",
// std::nullopt, false, "", "r.json"} has to pass the log file, the system log and the refusal
// before it reaches the record file. Members left out keep their defaults, which stand for an
// option that was not given. The command's outputFile and listWords have no member here and are
// checked on their own after the first table.
struct Expected {
    Action action;
    std::string list;
    // Absent and empty are different things here: "--log=" with nothing after it is refused, so no
    // row expects an empty name.
    std::optional<std::string> logFile = std::nullopt;
    bool systemLog = false;
    std::string refusal = {};
    std::optional<std::string> recordFile = std::nullopt;
};

// The checks are EXPECT, not ASSERT, so one wrong row shows all its differing members at once. A
// failure is reported at a line of this helper, which is the same for each row; the text in line
// is what tells which command line it was.
void ExpectCommand(const LauncherCommand& got, const Expected& want, const std::string& line) {
    EXPECT_EQ(got.action, want.action) << line;
    EXPECT_EQ(got.list, want.list) << line;
    EXPECT_EQ(got.logFile, want.logFile) << line;
    EXPECT_EQ(got.systemLog, want.systemLog) << line;
    EXPECT_EQ(got.refusal, want.refusal) << line;
    EXPECT_EQ(got.recordFile, want.recordFile) << line;
}

// The refusal quotes the offending word alone: for "-x a.zrv" it names -x and leaves the list out.
// The row with "-x.zrv" expects the same sentence around the whole word, since a word is not split
// into single letters.
const std::string kUnknownX =
    "unknown option -x (a list whose name begins with - follows --; --help lists the options)";

// Options are read up to the first word that is none, or up to "--"; the words after that are
// joined with one blank each, so "My" and "Lists/a.zrv" become "My Lists/a.zrv". That is why
// "a.zrv --check" is a list's name and not a check. With --timeline the rule is looser: -o and its
// file are accepted before the option or after the record. A refusal leaves the list empty, even
// when one was given.
TEST(LauncherCommand, PosixArgumentsAreOptionsFirstThenOneListWithBlanks) {
    const struct {
        std::vector<std::string> arguments;
        Expected expected;
    } cases[] = {
        {{"list.zrv"}, {Action::Run, "list.zrv"}},
        {{"My", "Lists/a.zrv"}, {Action::Run, "My Lists/a.zrv"}},
        {{}, {Action::Run, ""}},
        {{"--help"}, {Action::Help, ""}},
        {{"-h", "list.zrv"}, {Action::Help, "list.zrv"}},
        {{"--version"}, {Action::Version, ""}},
        {{"--version", "--help"}, {Action::Help, ""}},
        {{"--check", "a.zrv"}, {Action::Check, "a.zrv"}},
        {{"--log", "/tmp/run.log", "a.zrv"}, {Action::Run, "a.zrv", "/tmp/run.log"}},
        {{"--log=/tmp/run.log", "a.zrv"}, {Action::Run, "a.zrv", "/tmp/run.log"}},
        {{"--syslog", "--check", "a.zrv"}, {Action::Check, "a.zrv", std::nullopt, true}},
        {{"--", "-x.zrv"}, {Action::Run, "-x.zrv"}},
        {{"--", "--help"}, {Action::Run, "--help"}},
        {{"a.zrv", "--check"}, {Action::Run, "a.zrv --check"}},  // options come first
        {{"-x.zrv"},
         {Action::Refuse, "", std::nullopt, false,
          "unknown option -x.zrv (a list whose name begins with - follows --; --help lists the "
          "options)"}},
        {{"-x", "a.zrv"}, {Action::Refuse, "", std::nullopt, false, kUnknownX}},
        {{"--log"}, {Action::Refuse, "", std::nullopt, false, "--log needs the name of a file"}},
        {{"--log="}, {Action::Refuse, "", std::nullopt, false, "--log needs the name of a file"}},
        {{"--login", "add", "My", "login.zrv"}, {Action::LoginAdd, "My login.zrv"}},
        {{"--login", "remove", "--", "-l.zrv"}, {Action::LoginRemove, "-l.zrv"}},
        {{"--login", "list"}, {Action::LoginList, ""}},
        {{"--login", "add"}, {Action::Refuse, "", std::nullopt, false, "--login add needs a list"}},
        {{"--login", "remove"},
         {Action::Refuse, "", std::nullopt, false, "--login remove needs a list"}},
        {{"--login", "list", "a.zrv"},
         {Action::Refuse, "", std::nullopt, false, "--login list takes no list"}},
        {{"--login", "show", "a.zrv"},
         {Action::Refuse, "", std::nullopt, false, "--login needs add LIST, remove LIST or list"}},
        {{"--login"},
         {Action::Refuse, "", std::nullopt, false, "--login needs add LIST, remove LIST or list"}},
        {{"--import-autostart", "My", "login.zrv"}, {Action::ImportAutostart, "My login.zrv"}},
        {{"--import-autostart"},
         {Action::Refuse, "", std::nullopt, false, "--import-autostart needs a list"}},
        {{"--record", "/tmp/run.json", "--log", "l", "a.zrv"},
         {Action::Run, "a.zrv", "l", false, "", "/tmp/run.json"}},
        {{"--record=r.json", "a.zrv"}, {Action::Run, "a.zrv", std::nullopt, false, "", "r.json"}},
        {{"--record"},
         {Action::Refuse, "", std::nullopt, false, "--record needs the name of a file"}},
        {{"--record="},
         {Action::Refuse, "", std::nullopt, false, "--record needs the name of a file"}},
        {{"--record", "r.json", "--check", "a.zrv"},
         {Action::Refuse, "", std::nullopt, false, "--record goes with a run of a list"}},
        {{"--record", "r.json", "--login", "add", "a.zrv"},
         {Action::Refuse, "", std::nullopt, false, "--record goes with a run of a list"}},
        {{"--timeline", "My Runs/r.json"}, {Action::Timeline, "My Runs/r.json"}},
        {{"--timeline", "r.json", "-o", "r.svg"}, {Action::Timeline, "r.json"}},
        {{"-o", "r.svg", "--timeline", "r.json"}, {Action::Timeline, "r.json"}},
        {{"--timeline"},
         {Action::Refuse, "", std::nullopt, false,
          "--timeline needs a record (made with --record)"}},
        {{"--timeline", "r.json", "more"},
         {Action::Refuse, "", std::nullopt, false, "--timeline takes one record"}},
        {{"-o", "r.svg", "a.zrv"},
         {Action::Refuse, "", std::nullopt, false, "-o goes with --timeline"}},
        {{"--timeline", "r.json", "-o"},
         {Action::Refuse, "", std::nullopt, false, "-o needs the name of a file"}},
    };
    for (const auto& c : cases) {
        std::string line;
        // Brackets keep the borders between arguments visible, which blanks would hide:
        // {"--timeline", "My Runs/r.json"} is shown as [--timeline][My Runs/r.json]. For the row
        // without arguments the text stays empty.
        for (const std::string& a : c.arguments) line += "[" + a + "]";
        ExpectCommand(ParsePosixArguments(c.arguments), c.expected, line);
    }
    // The rows with -o compare only the action and the record, because Expected has no output
    // file. These two lines check that the name after -o is really kept.
    EXPECT_EQ(ParsePosixArguments({"--timeline", "r.json", "-o", "r.svg"}).outputFile, "r.svg");
    // In a Windows tail the quotes hold a name with blanks together and are not part of it, for -o
    // as for --log and --record.
    EXPECT_EQ(ParseWindowsTail("--timeline r.json -o \"C:\\My Pictures\\r.svg\"").outputFile,
              "C:\\My Pictures\\r.svg");
    // listWords counts the arguments the list's name was joined from, which the joined text no
    // longer shows: "My List.zrv" came from 2 words. The "--" that ends the options is not
    // counted, so "-- a.zrv" gives 1.
    EXPECT_EQ(ParsePosixArguments({"My", "List.zrv"}).listWords, 2u);
    EXPECT_EQ(ParsePosixArguments({"--", "a.zrv"}).listWords, 1u);
}

// Windows hands over one text; a path with blanks comes quoted from cmd, shortcuts and scheduled
// tasks, and unquoted from the shell's "open" with %1.
TEST(LauncherCommand, AWindowsTailIsOptionsThenThePathWithOnePairOfQuotesDropped) {
    // Quotes are dropped only as a pair around the whole rest: "a.zrv" followed by blanks loses
    // them, while a lone quote, or a quoted path with more text behind it, stays as it came.
    // Blanks between an option's value and the list are skipped, as in the row with three of them.
    // A slash does not make an option: "/?" asks for help, but "/lists/a.zrv" is a path. --syslog
    // is refused here as an unknown option, though the Posix parser takes it.
    const struct {
        const char* tail;
        Expected expected;
    } cases[] = {
        {"C:\\Lists\\a.zrv", {Action::Run, "C:\\Lists\\a.zrv"}},
        {"C:\\My Lists\\a.zrv", {Action::Run, "C:\\My Lists\\a.zrv"}},
        {"\"C:\\My Lists\\a.zrv\"", {Action::Run, "C:\\My Lists\\a.zrv"}},
        {"\"C:\\Lists\\a.zrv\"", {Action::Run, "C:\\Lists\\a.zrv"}},
        {"\"a.zrv\"  ", {Action::Run, "a.zrv"}},
        {"\"C:\\My Lists\\a.zrv\" more", {Action::Run, "\"C:\\My Lists\\a.zrv\" more"}},
        {"\"", {Action::Run, "\""}},
        {"", {Action::Run, ""}},
        {"/?", {Action::Help, ""}},
        {"--help", {Action::Help, ""}},
        {"-h", {Action::Help, ""}},
        {"--version", {Action::Version, ""}},
        {"--check C:\\My Lists\\a.zrv", {Action::Check, "C:\\My Lists\\a.zrv"}},
        {"--check \"C:\\My Lists\\a.zrv\"", {Action::Check, "C:\\My Lists\\a.zrv"}},
        {"--log \"C:\\My Logs\\run.log\" a.zrv", {Action::Run, "a.zrv", "C:\\My Logs\\run.log"}},
        {"--log C:\\run.log   a.zrv", {Action::Run, "a.zrv", "C:\\run.log"}},
        {"-- -x.zrv", {Action::Run, "-x.zrv"}},
        {"/lists/a.zrv", {Action::Run, "/lists/a.zrv"}},
        {"-x.zrv",
         {Action::Refuse, "", std::nullopt, false,
          "unknown option -x.zrv (a list whose name begins with - follows --; --help lists the "
          "options)"}},
        {"--syslog a.zrv",
         {Action::Refuse, "", std::nullopt, false,
          "unknown option --syslog (a list whose name begins with - follows --; --help lists the "
          "options)"}},
        {"--log", {Action::Refuse, "", std::nullopt, false, "--log needs the name of a file"}},
        {"--login add C:\\My Lists\\login.zrv", {Action::LoginAdd, "C:\\My Lists\\login.zrv"}},
        {"--login remove \"C:\\My Lists\\login.zrv\"",
         {Action::LoginRemove, "C:\\My Lists\\login.zrv"}},
        {"--login list", {Action::LoginList, ""}},
        {"--import-autostart \"C:\\My Lists\\login.zrv\"",
         {Action::ImportAutostart, "C:\\My Lists\\login.zrv"}},
        {"--login add", {Action::Refuse, "", std::nullopt, false, "--login add needs a list"}},
        {"--login",
         {Action::Refuse, "", std::nullopt, false, "--login needs add LIST, remove LIST or list"}},
        {"--record \"C:\\My Runs\\r.json\" a.zrv",
         {Action::Run, "a.zrv", std::nullopt, false, "", "C:\\My Runs\\r.json"}},
        {"--record",
         {Action::Refuse, "", std::nullopt, false, "--record needs the name of a file"}},
        {"--record r.json --check a.zrv",
         {Action::Refuse, "", std::nullopt, false, "--record goes with a run of a list"}},
        {"--timeline \"C:\\My Runs\\r.json\" -o C:\\r.svg",
         {Action::Timeline, "C:\\My Runs\\r.json"}},
        {"--timeline r.json more",
         {Action::Refuse, "", std::nullopt, false, "--timeline takes one record"}},
    };
    // The tail is already one text, so it can serve as the failure message without the brackets
    // used above.
    for (const auto& c : cases) ExpectCommand(ParseWindowsTail(c.tail), c.expected, c.tail);
}

// Searches for fixed pieces of the two help texts instead of comparing them whole, so other
// wording can change without touching this test. An option that one system lacks must be missing
// from that system's text, which the check for --syslog covers.
TEST(LauncherCommand, TheHelpTextNamesTheOptionsOfItsSystem) {
    const std::string posix = HelpText(CommandLineStyle::Posix);
    const std::string windows = HelpText(CommandLineStyle::Windows);
    for (const char* both : {"--check", "--log FILE", "--version", "-h, --help", "Exit codes: 0"}) {
        EXPECT_NE(posix.find(both), std::string::npos) << both;
        EXPECT_NE(windows.find(both), std::string::npos) << both;
    }
    // rfind with position 0 can match at the very start only, so a result of 0 means "begins
    // with", and the usage line has to come first. The same idiom is used for the events of the
    // recording log further down.
    EXPECT_EQ(posix.rfind("Usage: zorvi ", 0), 0u);
    EXPECT_EQ(windows.rfind("Usage: Zorvi.exe ", 0), 0u);
    EXPECT_NE(posix.find("--syslog"), std::string::npos);
    EXPECT_EQ(windows.find("--syslog"), std::string::npos) << "Windows has no syslog";
    EXPECT_NE(windows.find("/?"), std::string::npos);
}

// A terminal of 80 columns shows every line whole.
TEST(LauncherCommand, TheHelpTextFitsEightyColumns) {
    for (const CommandLineStyle style : {CommandLineStyle::Posix, CommandLineStyle::Windows}) {
        const std::string help = HelpText(style);
        std::size_t start = 0;
        while (start < help.size()) {
            const std::size_t end = help.find('\n', start);
            const std::string line = help.substr(start, end - start);
            // The line is measured without its line break, and 80 itself still passes. The size
            // counts bytes, so a character of several bytes in UTF-8 counts more than once.
            EXPECT_LE(line.size(), 80u) << line;
            start = end + 1;
        }
    }
}

// Takes commands through RunCommand up to the recording platform. Each of them must leave exactly
// one event, an output or a problem, and must end without asking for a list, even where the
// command line names one, as "--help a.zrv" does.
TEST(LauncherCommand, UsageVersionAndARefusalAreToldAndReadNoList) {
    const struct {
        // The commands come from the parsers and are not put together by hand, so a row fails as
        // well when parsing and dispatch no longer agree.
        LauncherCommand command;
        CommandLineStyle style;
        // Only the beginning of the event is compared. The version row includes its line break, so
        // "Zorvi 1.10" followed by anything else on that line, such as "1.10.1", would not match.
        const char* event;
        // Help and version are answers and end with 0; a refused command line ends with 2.
        int exitCode;
    } cases[] = {
        {ParsePosixArguments({"--help", "a.zrv"}), CommandLineStyle::Posix, "output Usage: zorvi",
         0},
        {ParseWindowsTail("/?"), CommandLineStyle::Windows, "output Usage: Zorvi.exe", 0},
        {ParsePosixArguments({"--version"}), CommandLineStyle::Posix, "output Zorvi 1.10\n", 0},
        {ParsePosixArguments({"-x"}), CommandLineStyle::Posix, "problem unknown option -x", 2},
    };
    for (const auto& c : cases) {
        // The platform writes into this log, so the log is declared first and outlives it. A new
        // pair for each case keeps the count of one event free of what earlier cases wrote.
        recording::EventLog log;
        recording::RecordingPlatform platform(log);
        const LauncherEnd end =
            RunCommand(c.command, c.style, platform.System(), [](const std::string&) {
                // ADD_FAILURE notes the failure and goes on. FAIL() would not compile here,
                // because it returns without a value and this function has to return a pointer.
                ADD_FAILURE() << "no list is opened";
                return std::unique_ptr<LaunchList>();
            });
        EXPECT_EQ(end.exitCode, c.exitCode) << c.event;
        // This one is an ASSERT because the next line reads log[0], which does not exist in an
        // empty log. It leaves the whole test, so the remaining cases are not run after it fails.
        ASSERT_EQ(log.size(), 1u) << c.event;
        EXPECT_EQ(log[0].rfind(c.event, 0), 0u) << log[0];
    }
}

}  // namespace
}  // namespace zorvi::launcher::test_launcher_command
