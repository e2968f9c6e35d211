#pragma once
// A folder of its own for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvi::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of name inside the folder, as the system spells paths.
    std::string File(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// Whole-file helpers that keep every byte as it is (no line-end translation).
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);

}  // namespace zorvi::test
