/*
 * Passes the reads and writes of list entries straight on to one ProfileFile, so the same object
 * serves ReadListEntry, ReadEntryForRun and WriteListEntry, and nothing is cached in between.
 */
#pragma once
// A launch list's file, through the store, as entries are read from and written to it.

#include "list_format/list_entry.h"
#include "profile/profile_file.h"

namespace zorvi::list_format {

class FileKeys final : public KeyReader, public KeyWriter {
public:
    explicit FileKeys(ProfileFile& file) : file_(file) {}

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) override {
        return file_.ReadString(section, key, defaultValue);
    }
    std::int32_t ReadInt(std::string_view section, std::string_view key,
                         std::int32_t defaultValue) override {
        return file_.ReadInt(section, key, defaultValue);
    }
    void WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override {
        file_.WriteString(section, key, value);
    }
    bool Holds(std::string_view section, std::string_view key) override {
        // Asks the store itself, because ReadString would give a missing key the same text as a
        // key that holds the default.
        return file_.Read(section, key).has_value();
    }

private:
    // Held by reference, so the file must outlive this object.
    ProfileFile& file_;
};

}  // namespace zorvi::list_format
