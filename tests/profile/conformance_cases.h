#pragma once
// The cases that hold the INI store to the answers of the Win32 private-profile functions. The same
// table runs against our store (natively and in the Windows build) and, in the Windows build,
// against GetPrivateProfileStringA, GetPrivateProfileIntA and WritePrivateProfileStringA of the
// system (Wine's kernel32 under Wine).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::test {

struct ReadCase {
    const char* name;
    std::string_view fileText;  // written byte for byte; nullopt-like: see missingFile
    const char* section;
    const char* key;
    const char* defaultText;              // for string reads
    std::optional<std::string> expected;  // string read; nullopt for an integer read
    std::int32_t defaultInt = 0;
    std::int32_t expectedInt = 0;
    bool missingFile = false;
};

enum class WriteKind { Set, RemoveKey, RemoveSection };

struct WriteStep {
    WriteKind kind;
    const char* section;
    const char* key = nullptr;
    const char* value = nullptr;
};

struct ReadBack {
    const char* section;
    const char* key;
    const char* expected;  // with default "<missing>"
};

struct WriteCase {
    const char* name;
    std::optional<std::string_view> fileText;  // nullopt: the file does not exist yet
    std::vector<WriteStep> steps;
    // The file afterwards, exactly, as Windows edits a file: untouched lines stay byte for byte.
    // For a new file "\n" stands for the system's own line end.
    std::string_view expectedText;
    std::vector<ReadBack> readBack;
    // Where the system's functions differ beyond the layout of the file, why; such a case is
    // held only to the text and read-backs of our store.
    const char* onlyOurStore = nullptr;
};

const std::vector<ReadCase>& ReadCases();
const std::vector<WriteCase>& WriteCases();

// The file reduced to what the profile functions read from it: no blank lines, no blanks around
// names, "=" and values, "\n" line ends. Wine's kernel32 rewrites a whole file in its own layout
// (CRLF, blank lines dropped, "key=value") where Windows edits only the lines it writes; the two
// agree on this reduced form.
std::string ReducedProfileText(std::string_view text);

// Replaces each "\n" with the system's own line end.
std::string WithNativeLineEnds(std::string_view text);

}  // namespace zorvi::test
