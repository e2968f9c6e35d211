// The words a user reads when a list could not be written, for each kind of failure.
#include <gtest/gtest.h>

#include <string>

#include "editor/file_failure_text.h"

namespace zorvi::editor::test::test_file_failure_text {
namespace {

using platform::FileErrorKind;

// The message names the file by what follows the last separator. With a backslash as separator a
// slash counts too, so C:/Lists/l.zrv gives l.zrv. With a slash as separator a backslash is part
// of the name, so /a\b.zrv gives a\b.zrv.
TEST(FileFailureText, NamesTheFileSaysWhatHappenedThenGivesTheSystemsText) {
    const struct {
        const char* path;
        char separator;
        // ReadOnly and AccessDenied share one wording, since the user can do the same about both.
        FileErrorKind kind;
        // Empty details drop the blank line and the word Details as well, as the FolderMissing row
        // shows.
        const char* details;
        const char* text;
    } cases[] = {
        {"/home/u/l.zrv", '/', FileErrorKind::IsFolder, "rename: Is a directory",
         "Could not save \"l.zrv\": a folder has that name.\n\nDetails: rename: Is a directory"},
        {"C:\\Lists\\l.zrv", '\\', FileErrorKind::ReadOnly, "Access denied.",
         "Could not save \"l.zrv\": the file is read-only or you may not write to its folder.\n\nDetails: "
         "Access denied."},
        {"C:/Lists/l.zrv", '\\', FileErrorKind::AccessDenied, "x",
         "Could not save \"l.zrv\": the file is read-only or you may not write to its folder.\n\nDetails: x"},
        {"/l.zrv", '/', FileErrorKind::DiskFull, "write: No space left on device",
         "Could not save \"l.zrv\": the disk is full.\n\nDetails: write: No space left on device"},
        {"l.zrv", '/', FileErrorKind::FolderMissing, "",
         "Could not save \"l.zrv\": its folder does not exist."},
        {"/a\\b.zrv", '/', FileErrorKind::Other, "odd",
         "Could not save \"a\\b.zrv\": the system refused it.\n\nDetails: odd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileFailureText("Could not save", c.path, c.separator, c.kind, c.details), c.text)
            << c.path;
    }
}

}  // namespace
}  // namespace zorvi::editor::test::test_file_failure_text
