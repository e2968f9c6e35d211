#pragma once
// What the launcher's integration tests ask of the system they run on: running the launcher and
// waiting until it and every program it started have ended.

#include <optional>
#include <string>
#include <vector>

namespace zorvi::integration {

// A path of the build tree as the programs under test see it (under Wine: on drive Z:).
std::string HostPath(const std::string& buildPath);

void SetEnvironment(const std::string& name, const std::string& value);

struct LauncherRun {
    int exitCode = -1;
    // The launcher and every program it started have ended within the time allowed. They all hold
    // one end of a pipe, inherited from the test, so its closing tells that.
    bool finished = false;
    // What the launcher wrote to its standard output and standard error, when they were caught.
    std::string output;
    std::string errors;
};

// Runs the launcher in directory with argument as its command-line text (Linux: one argument,
// none when the text is empty), after the options (Linux: one argument each; Windows: words of
// the text, quoted when they hold a blank). With captureFolder, its standard output and standard
// error go to files there and come back in the run.
LauncherRun RunLauncher(const std::string& launcher, const std::string& argument,
                        const std::string& directory, int timeoutMs,
                        const std::string& captureFolder = {},
                        const std::vector<std::string>& options = {});

// Runs the launcher in a working directory that has been removed. None where a process's working
// directory cannot be removed (Windows).
std::optional<LauncherRun> RunLauncherInRemovedDirectory(const std::string& launcher,
                                                         const std::string& argument,
                                                         int timeoutMs);

// The priority record of a probe started with this priority word. None where the system does not
// give a started program the class asked for (Wine ignores priority classes at creation).
std::optional<std::string> ExpectedPriority(const std::string& word);

// Time between two starts that is enough for their probes' start times to come in start order.
int StartSpacingMs();

}  // namespace zorvi::integration
