#pragma once
// Where the launcher writes its steps when the user asks for a log: a file, or the system log.

#include <memory>
#include <string>

namespace zorvi::platform {

class RunLog {
public:
    virtual ~RunLog() = default;
    // One step; failure marks what went wrong, for logs that rank their lines.
    virtual void Write(const std::string& text, bool failure) = 0;
};

// Appends lines "<local date and time with milliseconds> zorvi[<process id>]: <text>" to the file
// at path, creating it when it is missing (on POSIX systems readable by its owner only, as a log
// names programs and folders). None, with error set to the reason, when it cannot be opened:
// also when it is no regular file (a fifo, a device; opening never waits for a reader) and, on
// POSIX systems, when it is another user's link in a folder that everyone may write to, such as
// /tmp, whose target that user chose.
std::unique_ptr<RunLog> OpenRunLogFile(const std::string& path, std::string& error);

// A run's record: the file at path, opened with the same care and emptied, takes each text as one
// line as it stands (the record's lines are JSON objects, already printable). None, with error
// set, as above.
std::unique_ptr<RunLog> OpenRunRecordFile(const std::string& path, std::string& error);

// The system log: syslog, which the journal collects, under the name "zorvi". None where the
// system has no such log (Windows).
std::unique_ptr<RunLog> OpenSystemRunLog();

}  // namespace zorvi::platform
