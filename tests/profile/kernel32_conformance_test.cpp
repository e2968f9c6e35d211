// The same table against the system's own profile functions, so that the table, and with it the
// store, stays true to them. Windows build only (under Wine here).

#include <windows.h>

#include <gtest/gtest.h>

#include "profile/conformance_cases.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_kernel32_conformance {
namespace {

// Must exceed the longest expected value by at least the closing zero, because the system function
// cuts longer values off without failing.
constexpr DWORD kBuffer = 4096;

std::string ReadString(const std::string& path, const char* section, const char* key,
                       const char* def) {
    std::string buffer(kBuffer, '\0');
    // The returned length does not count the closing zero, so the resize leaves exactly the value,
    // and an empty string for an empty one.
    const DWORD length =
        GetPrivateProfileStringA(section, key, def, buffer.data(), kBuffer, path.c_str());
    buffer.resize(length);
    return buffer;
}

TEST(Kernel32Conformance, ReadsMatchTheTable) {
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("list.ini");
        if (!c.missingFile) WriteBytes(path, c.fileText);
        if (c.expected) {
            EXPECT_EQ(ReadString(path, c.section, c.key, c.defaultText), *c.expected);
        } else {
            // The function returns an unsigned number. The cast makes 0xFFFFFFFF compare as the -1
            // in the table.
            const UINT value = GetPrivateProfileIntA(c.section, c.key, c.defaultInt, path.c_str());
            EXPECT_EQ(static_cast<std::int32_t>(value), c.expectedInt);
        }
    }
}

TEST(Kernel32Conformance, WritesMatchTheTable) {
    for (const WriteCase& c : WriteCases()) {
        // These cases record a known difference from the system, so running them here would fail
        // by design.
        if (c.onlyOurStore) continue;
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("list.ini");
        if (c.fileText) WriteBytes(path, *c.fileText);
        for (const WriteStep& step : c.steps) {
            // The one system function does all three jobs: a null key removes the section, a null
            // value removes the key. The step's kind chooses the nulls, and an empty value stays a
            // pointer to "", which writes an empty value.
            const char* key = step.kind == WriteKind::RemoveSection ? nullptr : step.key;
            const char* value = step.kind == WriteKind::Set ? step.value : nullptr;
            WritePrivateProfileStringA(step.section, key, value, path.c_str());
        }
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // flush the cache
        // Both sides are reduced, so only layout is forgiven; the order of sections and keys must
        // still match the table.
        EXPECT_EQ(ReducedProfileText(ReadBytes(path)), ReducedProfileText(c.expectedText));
        for (const ReadBack& r : c.readBack) {
            EXPECT_EQ(ReadString(path, r.section, r.key, "<missing>"), r.expected)
                << "[" << r.section << "] " << r.key;
        }
    }
}

}  // namespace
}  // namespace zorvi::test::test_kernel32_conformance
