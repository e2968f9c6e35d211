#pragma once
// The text of one INI file held in memory: parsed once into sections and lines that point into
// one buffer, so that every line the writes do not touch goes back out byte for byte.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi {

class ProfileDocument {
public:
    // An empty document; lines it adds end with newLineEnd until a parsed file says otherwise.
    explicit ProfileDocument(std::string_view newLineEnd = "\n");
    ~ProfileDocument();
    ProfileDocument(ProfileDocument&&) noexcept;
    ProfileDocument& operator=(ProfileDocument&&) noexcept;

    // Replaces the content with the parse of text. Never fails: any bytes are some INI text.
    void Parse(std::string text);

    // The raw value of the first matching key of the first matching section (blanks around it
    // dropped, quotes kept), or nothing when the section or key is missing or the key line has
    // no "=".
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // The names of the sections in file order, as their headers give them (trimmed), a name that
    // several sections bear once for each.
    std::vector<std::string> SectionNames() const;

    void Set(std::string_view section, std::string_view key, std::string_view rawValue);
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);

    std::string Serialize() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Blanks that the profile rules drop around names and values.
bool IsProfileBlank(char c);
std::string_view TrimProfileBlanks(std::string_view text);

}  // namespace zorvi
