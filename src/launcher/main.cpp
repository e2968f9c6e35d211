// The launcher: zorvi [options] <launch list>; zorvi --help tells the options.

#include "launcher/command_dispatch.h"
#include "launcher/system_launch_platform.h"
#include "platform/command_tail.h"
#include "platform/stop_request.h"

int main(int argc, char** argv) {
    // First of all, so that a stop asked at any moment finds the launcher ready to clean up.
    zorvi::platform::CatchStopRequests();
    using namespace zorvi::launcher;
    SystemLaunchPlatform platform;
    const zorvi::platform::ProgramArguments given = zorvi::platform::ProgramArgumentsOf(argc, argv);
    const LauncherCommand command =
        given.rawTail ? ParseWindowsTail(*given.rawTail) : ParsePosixArguments(given.arguments);
    const LauncherEnd end =
        RunCommand(command, given.rawTail ? CommandLineStyle::Windows : CommandLineStyle::Posix,
                   platform.System(), OpenLaunchList);
    // A shell, or a script's `wait`, tells a program ended by a signal from one that chose an exit
    // code; Ctrl+C in a script that runs the launcher should stop the script as well.
    if (end.stopSignal) zorvi::platform::EndAsStoppedBy(*end.stopSignal);
    return end.exitCode;
}
