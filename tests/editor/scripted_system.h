#pragma once
// System services for tests: test lists go into a folder the test chooses, created with the real
// exclusive creation; opening a file with the desktop is recorded together with what the file
// held at that moment; the language setting lives in memory.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor_system.h"
#include "platform/file_io.h"

namespace zorvi::editor::test {

class ScriptedSystem : public EditorSystem {
public:
    // --- the script
    std::string temporaryDirectory;
    std::string programFilter = "Programs|*.prog|All files|*";
    platform::SettingRead languageSetting;  // absent until a test sets it
    platform::SettingWrite writeResult = platform::SettingWrite::Written;
    platform::ListOpening opening;  // what handing a list to the launcher gives

    // --- the record
    struct Opened {
        std::string path;
        std::string text;  // the file's bytes when it was handed over
    };
    std::vector<Opened> opened;
    std::vector<std::string> settingWrites;

    char PathSeparator() const override {
        return static_cast<char>(std::filesystem::path::preferred_separator);
    }
    std::string ProgramFileFilter() const override { return programFilter; }
    std::string TemporaryDirectory() override { return temporaryDirectory; }
    platform::NewFileResult CreateNewFile(const std::string& path, const std::string& bytes,
                                          platform::FileError& error) override {
        return platform::CreateNewFile(path, bytes, error);
    }
    void RemoveFile(const std::string& path) override {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    platform::ListOpening OpenLaunchList(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        opened.push_back({path, std::string(std::istreambuf_iterator<char>(in), {})});
        return opening;
    }
    platform::SettingRead ReadLanguageSetting() override { return languageSetting; }
    platform::SettingWrite WriteLanguageSetting(const std::string& path) override {
        settingWrites.push_back(path);
        if (writeResult == platform::SettingWrite::Written) {
            languageSetting = {platform::SettingRead::Status::Found, path};
        }
        return writeResult;
    }
};

}  // namespace zorvi::editor::test
