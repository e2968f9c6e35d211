// The INI store against the table of answers that the Win32 profile functions give.

#include <gtest/gtest.h>

#include "profile/conformance_cases.h"
#include "profile/profile_file.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_conformance {
namespace {

// Performs one step on the store. The result is checked for writes alone; what a removal did shows
// in the file text and the read-backs, and the table also removes a section that is not there.
void Apply(ProfileFile& file, const WriteStep& step) {
    switch (step.kind) {
        case WriteKind::Set:
            EXPECT_TRUE(file.WriteString(step.section, step.key, step.value));
            break;
        case WriteKind::RemoveKey: file.RemoveKey(step.section, step.key); break;
        case WriteKind::RemoveSection: file.RemoveSection(step.section); break;
    }
}

TEST(ProfileConformance, ReadsAsTheProfileFunctions) {
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("list.ini");
        // Without this write the path stays empty, which is the point of the missing-file case.
        if (!c.missingFile) WriteBytes(path, c.fileText);
        ProfileFile file(path);
        // A filled expected text selects the string read; otherwise expectedInt holds the answer.
        if (c.expected) {
            EXPECT_EQ(file.ReadString(c.section, c.key, c.defaultText), *c.expected);
        } else {
            EXPECT_EQ(file.ReadInt(c.section, c.key, c.defaultInt), c.expectedInt);
        }
    }
}

TEST(ProfileConformance, WritesAsWindowsEditsAFile) {
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("list.ini");
        if (c.fileText) WriteBytes(path, *c.fileText);
        {
            // The writing store ends with this block, so the checks below rest on what reached the
            // disk and not on anything it still held.
            ProfileFile file(path);
            for (const WriteStep& step : c.steps) Apply(file, step);
            ASSERT_TRUE(file.Commit()) << file.LastError();
        }
        // Only a new file takes the native line ends. One that existed keeps the ends it had, so
        // its expected text is used unchanged.
        const std::string expected =
            c.fileText ? std::string(c.expectedText) : WithNativeLineEnds(c.expectedText);
        EXPECT_EQ(ReadBytes(path), expected);
        ProfileFile reread(path);
        for (const ReadBack& r : c.readBack) {
            EXPECT_EQ(reread.ReadString(r.section, r.key, "<missing>"), r.expected)
                << "[" << r.section << "] " << r.key;
        }
    }
}

}  // namespace
}  // namespace zorvi::test::test_conformance
