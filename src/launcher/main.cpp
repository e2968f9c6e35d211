// The launcher: zorvi <launch list>. It reports nothing but its exit code.

#include "launcher/launch_run.h"
#include "launcher/system_launch_platform.h"
#include "platform/command_tail.h"

int main(int argc, char** argv) {
    zorvi::launcher::SystemLaunchPlatform platform;
    return zorvi::launcher::RunLauncher(zorvi::platform::CommandTail(argc, argv), platform,
                                        zorvi::launcher::OpenLaunchList);
}
