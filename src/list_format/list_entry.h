#pragma once
// One program's section of a launch list, as the list holds it: the record that the launcher's run,
// its check, the editor and the autostart import read and write. What each key means, its default
// and range are in the entry schema (entry_schema.h); this is only the values.

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvi::list_format {

struct ListEntry {
    // Every key at its default.
    ListEntry();

    std::string Program;
    std::string Dir;
    std::string Params;
    std::string Priority;
    std::string Window;
    std::string Wait;
    std::string OnlyIf;
    std::string StartWhen;
    // Numbers as the list holds them (32 bits, as GetPrivateProfileInt reads them): the run holds
    // them to their ranges only when it uses them, so a check can tell what it changed.
    std::int32_t PauseBefore;
    std::int32_t PauseAfter;
    std::int32_t Disabled;
    std::int32_t FreeMem;
    std::int32_t WaitTimeout;
    std::int32_t StartTimeout;
};

// Where entries are read from: the list's file through the store, or a test's stand-in. A missing
// key reads as the default given.
class KeyReader {
public:
    virtual ~KeyReader() = default;
    virtual std::string ReadString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) = 0;
    // The value as GetPrivateProfileIntA gives it, 32 bits wide.
    virtual std::int32_t ReadInt(std::string_view section, std::string_view key,
                                 std::int32_t defaultValue) = 0;
};

class KeyWriter {
public:
    virtual ~KeyWriter() = default;
    virtual void WriteString(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    // Whether the section holds the key now, whatever its value.
    virtual bool Holds(std::string_view section, std::string_view key) = 0;
};

// Every key of the section, as the editor reads it.
ListEntry ReadListEntry(KeyReader& reader, const std::string& section);

// The keys in the run's order of reads, which stops where the run passes the entry over: the
// program first, `disabled` only when there is a program, the others only when the entry is not
// disabled. Keys not read keep their defaults.
ListEntry ReadEntryForRun(KeyReader& reader, const std::string& section);

// The keys that the first lists had are always written, in their order; a key that came later is
// written where it differs from its default or the section already holds it, so that a list
// without it keeps its bytes, a change back to the default is saved, and an entry written over
// another's former section does not inherit that one's value.
void WriteListEntry(const ListEntry& entry, const std::string& section, KeyWriter& writer);

struct KeyRow;
// One key of another section, [config] above all, read as its row says.
std::string ReadText(KeyReader& reader, std::string_view section, const KeyRow& row);
std::int32_t ReadNumber(KeyReader& reader, std::string_view section, const KeyRow& row);

}  // namespace zorvi::list_format
