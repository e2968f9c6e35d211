#include "platform/detached_start_posix.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/unique_fd_posix.h"

extern char** environ;

namespace zorvi::platform {
namespace {

[[noreturn]] void ReportAndExit(int reportFd, int error) {
    [[maybe_unused]] const ssize_t told = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void StartInChild(const DetachedStart& start, int reportFd) {
    // Taken before exec: a program switched to the idle class after its start would already have
    // run at the normal one.
    if (start.idleScheduling) {
        sched_param param{};
        param.sched_priority = 0;
        ::sched_setscheduler(0, SCHED_IDLE, &param);
    }
    // A session of its own: the program runs on when the caller or its terminal goes away.
    ::setsid();
    if (start.throughIntermediate) {
        const pid_t grandchild = ::fork();
        if (grandchild > 0) ::_exit(0);
        if (grandchild < 0) ReportAndExit(reportFd, errno);
    }
    if (start.errorOutput >= 0 && ::dup2(start.errorOutput, STDERR_FILENO) < 0) {
        ReportAndExit(reportFd, errno);
    }
    if (start.directory && ::chdir(start.directory) != 0) ReportAndExit(reportFd, errno);
    ::execve(start.path, start.argv, environ);
    ReportAndExit(reportFd, errno);
}

}  // namespace

int StartDetached(const DetachedStart& start, int* childId) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return errno;
    UniqueFd reportReader(ends[0]);
    UniqueFd reportWriter(ends[1]);
    const pid_t child = ::fork();
    if (child == 0) {
        reportReader.Close();
        StartInChild(start, reportWriter.Get());
    }
    const int forkError = errno;
    reportWriter.Close();
    if (child < 0) return forkError;
    if (start.throughIntermediate) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    int error = 0;
    ssize_t got;
    while ((got = ::read(reportReader.Get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    if (got <= 0) error = 0;
    // A child that could not start the program ends at once; nobody else knows its id.
    if (error != 0 && !start.throughIntermediate) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (childId) *childId = error == 0 && !start.throughIntermediate ? child : 0;
    return error;
}

}  // namespace zorvi::platform
