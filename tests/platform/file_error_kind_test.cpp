// The kind of failure a save reports, for the failures both systems can be made to show: the
// editor turns the kind into words the user can act on, so each must be told apart.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_file_error_kind {
namespace {

using platform::FileErrorKind;
namespace fs = std::filesystem;

// Tries to save to three targets that must each fail in a different way, and checks that the error
// carries the right kind and names the file. The fixture builds the targets on disk, its case
// table pairs each path with its expected kind, and EntriesIn counts what a failed save leaves in
// the folder.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class FileErrorKinds : public ::testing::Test {
protected:
    FileErrorKinds() {
        fs::create_directory(folder.Path() / "folder.zrv");
        WriteBytes(readOnly, "old");
        fs::permissions(readOnly,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // The mode is given back here because folder is destroyed only after this body, and some
    // systems refuse to delete a read-only file.
    ~FileErrorKinds() override {
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    }

    struct Case {
        const char* name;
        std::string path;
        FileErrorKind kind;
    };
    // Must stay declared before readOnly and cases: members are initialised in this order, and
    // both build their paths from it.
    TempFolder folder;
    std::string readOnly = folder.File("read-only.zrv");
    const Case cases[3] = {
        {"a folder has the name", folder.File("folder.zrv"), FileErrorKind::IsFolder},
        {"the file is read-only", readOnly, FileErrorKind::ReadOnly},
        {"the folder is missing", folder.File("missing") + "/list.zrv",
         FileErrorKind::FolderMissing},
    };
};

TEST_F(FileErrorKinds, AReplacementThatCannotHappenSaysWhichKindOfFailureItMet) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FileError error;
        EXPECT_FALSE(platform::ReplaceFileAtomically(c.path, "new", error));
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_NE(error.text.find(fs::path(c.path).filename().string()), std::string::npos)
            << error.text;
    }
    EXPECT_EQ(ReadBytes(readOnly), "old");
    // The two are folder.zrv and read-only.zrv; a leftover temporary or a newly made "missing"
    // folder would give 3.
    EXPECT_EQ(EntriesIn(folder.Path()), 2u) << "nothing is left beside the lists";
}

TEST_F(FileErrorKinds, ANewFileInAMissingFolderSaysTheFolderIsMissing) {
    platform::FileError error;
    EXPECT_EQ(platform::CreateNewFile(cases[2].path, "x", error), platform::NewFileResult::Failed);
    EXPECT_EQ(error.kind, FileErrorKind::FolderMissing) << error.text;
}

}  // namespace
}  // namespace zorvi::test::test_file_error_kind
