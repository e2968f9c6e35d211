// The launcher's command line for real, on each system: the usage, the version, a wrong option,
// the end of the options, a quoted path, a check of a list and a log of a run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_fixture.h"
#include "support/temp_folder.h"

namespace zorvi::integration::test_launcher_command_line {
namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// "2026-12-16 13:41:35.791 zorvi[2819]: text", the line end taken off (Windows: "\r" left over).
bool IsLogLine(std::string line) {
    // An empty line skips back() and is turned away by the length test below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A d stands for one digit and any other character for itself, which works because the fixed
    // text in the shape has no d of its own.
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd zorvi[";
    // With fewer than these 30 characters the loop would read past the end of the line.
    if (line.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (shape[i] == 'd' ? !digit : line[i] != shape[i]) return false;
    }
    std::size_t at = shape.size();
    const std::size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    // At least one digit of the process number, then "]: ", then at least one character of text.
    // In the example above, at goes from 30 to 34 and the text begins at 37; a line that stops
    // right after "]: " is refused.
    return at > digits && line.compare(at, 3, "]: ") == 0 && line.size() > at + 3;
}

TEST_F(LauncherIntegration, UsageVersionAndAWrongOptionAreToldWithTheirExitCodes) {
    const LauncherRun help = Launch("", Lists().string(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
#ifdef _WIN32
    // rfind with a start of 0 can match only at the very beginning, so the 0u asks that the output
    // begins with the usage line; anything else gives npos.
    EXPECT_EQ(help.output.rfind("Usage: Zorvi.exe [OPTIONS] [--] LIST\r\n", 0), 0u) << help.output;
    const LauncherRun question = Launch("/?");
    EXPECT_EQ(question.exitCode, 0);
    EXPECT_EQ(question.output, help.output);
#else
    EXPECT_EQ(help.output.rfind("Usage: zorvi [OPTIONS] [--] LIST\n", 0), 0u) << help.output;
#endif
    EXPECT_TRUE(Has(help.output, "--check")) << help.output;

    const LauncherRun version = Launch("", Lists().string(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(Has(version.output, "Zorvi 1.10")) << version.output;

    // No list.zrv is written here, and a list that cannot be read ends with 2 as well, so the exit
    // code would not tell the two apart; the text on standard error does.
    const LauncherRun wrong = Launch("list.zrv", Lists().string(), {"-x"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(Has(wrong.errors, "unknown option -x")) << wrong.errors;
    EXPECT_EQ(wrong.output, "");
    EXPECT_TRUE(Records().empty());
}

TEST_F(LauncherIntegration, AListWhoseNameBeginsWithADashFollowsTheEndOfTheOptions) {
    // The file lands in Lists(), which is also the working folder that Launch gives by default, so
    // the bare name with its dash is enough to find it.
    WriteList("-dash.zrv", "[config]\norder=D\nvisible=0\n" + ProbeSection("D", "dash"));
    EXPECT_EQ(Launch("-dash.zrv").exitCode, 2) << "taken for an option";
    EXPECT_EQ(Launch("-dash.zrv", Lists().string(), {"--"}).exitCode, 0);
    // One record for two launches: the refused one started no program.
    EXPECT_EQ(ParamsOf(Records()), std::vector<Params>{{"dash"}});
}

// cmd, shortcuts and scheduled tasks quote a path with blanks; the shell's "open" with %1 does
// not. On Linux the shell takes the quotes away before the launcher sees them.
TEST_F(LauncherIntegration, AQuotedPathRunsAsTheSamePathUnquoted) {
    const fs::path withBlank =
        WriteList("my list.zrv", "[config]\norder=B\nvisible=0\n" + ProbeSection("B", "blank"));
    const fs::path plain =
        WriteList("plain.zrv", "[config]\norder=P\nvisible=0\n" + ProbeSection("P", "plain"));
    // RunLauncher adds the argument to a Windows command line without quotes of its own, so there
    // the first path arrives as bare text with a blank in it, and the forms added below arrive
    // with their quotes.
    std::vector<std::string> arguments = {withBlank.string(), plain.string()};
#ifdef _WIN32
    arguments.push_back("\"" + withBlank.string() + "\"");
    arguments.push_back("\"" + plain.string() + "\"");
#endif
    for (const std::string& argument : arguments) {
        EXPECT_EQ(Launch(argument).exitCode, 0) << argument;
    }
    std::vector<Params> expected = {{"blank"}, {"plain"}};
#ifdef _WIN32
    expected.insert(expected.end(), {{"blank"}, {"plain"}});
#endif
    // Each Launch comes back after its probe has ended, so the records follow the order of the
    // launches and the lists need no pause.
    EXPECT_EQ(ParamsOf(Records()), expected);
}

TEST_F(LauncherIntegration, ACheckTellsTheProblemsAndStartsNothing) {
    const std::string gone = (root_ / "no-such-program").string();
    // The list holds three problems to be counted: Gone has no program at its path, its window
    // word counts as norm, and Unnamed is a section that order leaves out. Good has none.
    const fs::path faulty = WriteList(
        "faulty.zrv", "[config]\norder=Good,Gone\n" + ProbeSection("Good", "good") +
                          "[Gone]\nprogram=" + gone + "\nwindow=Max\n[Unnamed]\nprogram=x\n");
    const LauncherRun check = Launch(faulty.string(), Lists().string(), {"--check"});
    EXPECT_EQ(check.exitCode, 2);
    // The std::string around the bare literals gives the elements one type, which a braced list in
    // a range-based for needs.
    for (const std::string& part :
         {"Checking " + faulty.string(), std::string("[Good]"), "   program:      " + probe_,
          std::string("   problem: there is no program at that path"),
          std::string("   problem: window=Max counts as norm"),
          std::string("problem: sections that order does not name: [Unnamed]"),
          std::string("3 problems found.")}) {
        EXPECT_TRUE(Has(check.output, part)) << part << "\nin:\n" << check.output;
    }

    const fs::path sound =
        WriteList("sound.zrv", "[config]\norder=Good\n" + ProbeSection("Good", "good"));
    const LauncherRun fine = Launch(sound.string(), Lists().string(), {"--check"});
    EXPECT_EQ(fine.exitCode, 0);
    EXPECT_TRUE(Has(fine.output, "No problems found.")) << fine.output;
    EXPECT_TRUE(Records().empty()) << "a check starts nothing";
}

TEST_F(LauncherIntegration, ALogHasATimedLineForEachStepAndGrowsWithEachRun) {
    const std::string logFile = (root_ / "runs.log").string();
    const std::string gone = (root_ / "no-such-program").string();
    const fs::path list = WriteList("logged.zrv", "[config]\norder=Good,Gone\nvisible=0\n" +
                                                      ProbeSection("Good", "good") +
                                                      "[Gone]\nprogram=" + gone + "\n");
    EXPECT_EQ(Launch(list.string(), Lists().string(), {"--log", logFile}).exitCode, 2);
    const std::string first = test::ReadBytes(logFile);
    EXPECT_EQ(Launch(list.string(), Lists().string(), {"--log", logFile}).exitCode, 2);
    const std::string both = test::ReadBytes(logFile);
    // The first log must be the very beginning of the later one: a run that emptied or rewrote the
    // file would fail here.
    EXPECT_EQ(both.rfind(first, 0), 0u) << "the second run adds to the log";
    EXPECT_GT(both.size(), first.size());

    std::size_t lines = 0;
    std::size_t start = 0;
    // Cuts the text at each line feed. What follows the last one is not counted, so a last line
    // without its end would leave the count short.
    for (std::size_t end; (end = first.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string text = first.substr(start, end - start);
        EXPECT_TRUE(IsLogLine(text)) << text;
        ++lines;
    }
    EXPECT_EQ(lines, 9u) << first;  // runs, opened, 3 for Good, 3 for Gone, ends
    for (const std::string& part :
         {"Zorvi 1.10 runs " + list.string(),
          std::string("[Good] started ") + probe_ + " (process ",
          ", entry [Gone]: cannot start \"" + gone + "\": there is no program at that path",
          std::string("ends with exit code 2")}) {
        EXPECT_TRUE(Has(first, part)) << part << "\nin:\n" << first;
    }
}

}  // namespace
}  // namespace zorvi::integration::test_launcher_command_line
