// The one fork-and-exec start of both programs: whether a start that fails says why, on each of
// its ways (idle class, working directory, intermediate child).

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/detached_start_posix.h"

namespace zorvi::platform::test_detached_start_posix {
namespace {

TEST(DetachedStart, ReportsWhetherTheProgramRunsWithTheSystemsReason) {
    const struct {
        const char* path;
        const char* directory;
        int error;
    } outcomes[] = {
        {"/bin/true", nullptr, 0},
        {"/bin/true", "/", 0},
        {"/no/such/program", nullptr, ENOENT},
        {"/bin/true", "/no/such/folder", ENOENT},
        {"/", nullptr, EACCES},
    };
    for (const auto& o : outcomes) {
        for (const bool idle : {false, true}) {
            for (const bool intermediate : {false, true}) {
                SCOPED_TRACE(std::string(o.path) + " in " + (o.directory ? o.directory : "(own)") +
                             (idle ? ", idle" : "") + (intermediate ? ", intermediate" : ""));
                std::string name = o.path;
                char* argv[] = {name.data(), nullptr};
                DetachedStart start;
                start.path = o.path;
                start.argv = argv;
                start.directory = o.directory;
                start.idleScheduling = idle;
                start.throughIntermediate = intermediate;
                EXPECT_EQ(StartDetached(start), o.error);
            }
        }
    }
}

}  // namespace
}  // namespace zorvi::platform::test_detached_start_posix
