#pragma once
// One launch list (or any INI file) read and written with the rules of the Win32 private-profile
// functions: sections and keys matched without regard to ASCII case, first match wins, blanks
// around names and values dropped, one pair of matching quotes around a value dropped, a missing
// file, section or key reads as the caller's default.
//
// Writes are applied in memory and reach the disk only with Commit(), which replaces the file
// atomically: a failed or interrupted save leaves the previous file whole. Every read first checks
// whether another process has changed the file since it was last read, and reads it again if so.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace zorvi {

class ProfileDocument;

class ProfileFile {
public:
    explicit ProfileFile(std::string path);
    // A file held in memory only, for a caller that writes the text itself (for instance through
    // the handle that created the file): nothing is read from or written to any path.
    static ProfileFile InMemory();
    ~ProfileFile();
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    const std::string& Path() const { return path_; }

    // The value of key in section, or nothing when the file, section or key is missing: for a
    // caller that tells a missing key from any value it could hold.
    std::optional<std::string> Read(std::string_view section, std::string_view key);
    // The value of key in section, or defaultValue when the file, section or key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {});
    // The value read as GetPrivateProfileIntA reads it: blanks, one sign, a 0x/0o/0b prefix, digits
    // up to the first other character, wrapping at 32 bits. Missing or empty gives defaultValue.
    std::int32_t ReadInt(std::string_view section, std::string_view key, std::int32_t defaultValue);
    bool HasSection(std::string_view section);
    // The names of the file's sections in file order; none for a missing file.
    std::vector<std::string> SectionNames();

    // In-memory writes. Each returns false, changes nothing and fails the next Commit() when a
    // name or value could not be stored safely (a line break, or a key that would not read back).
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool RemoveKey(std::string_view section, std::string_view key);  // the first matching key
    bool RemoveSection(std::string_view section);                    // the first matching section

    // Makes the writes since the last commit durable in one atomic replacement of the file.
    // Returns false with LastError() set when that failed: the file is as it was, the writes are
    // dropped and the next read sees the file again.
    bool Commit();
    // InMemory() only: the text that the writes made so far compose. False, with LastError() set,
    // when a write was refused.
    bool ComposedText(std::string& text);
    // Drops the writes since the last commit.
    void Discard();
    // Whether writes wait for a commit. The editor does not need to ask; the tests check with it
    // that a failed or discarded commit leaves nothing behind.
    bool HasPendingWrites() const;
    const std::string& LastError() const { return lastError_; }
    // What kind of failure the last Commit() met; Other for a refused write, None after success.
    platform::FileErrorKind LastErrorKind() const { return lastErrorKind_; }

    // Reads made while a batch is alive check the file for changes once, at the first read,
    // instead of at every read: for a caller that reads a whole list in one go.
    class ReadBatch {
    public:
        explicit ReadBatch(ProfileFile& file);
        ~ReadBatch();
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;

    private:
        ProfileFile& file_;
    };

private:
    struct InMemoryTag {};
    explicit ProfileFile(InMemoryTag);

    struct State;
    const ProfileDocument& Fresh();
    ProfileDocument& Loaded();
    void Load();
    bool Refuse(std::string why);

    std::string path_;
    std::string lastError_;
    platform::FileErrorKind lastErrorKind_ = platform::FileErrorKind::None;
    std::unique_ptr<State> state_;
};

}  // namespace zorvi
