/*
 * Puts a launch list on the INI store: each read goes to one ProfileFile held for the object's
 * lifetime, and callers get it as a LaunchList.
 */
#include "launcher/launch_list.h"

#include "profile/profile_file.h"

namespace zorvi::launcher {
namespace {

class ProfileLaunchList final : public LaunchList {
public:
    explicit ProfileLaunchList(const std::string& path) : file_(path) {}

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) override {
        return file_.ReadString(section, key, defaultValue);
    }
    std::int32_t ReadInt(std::string_view section, std::string_view key,
                         std::int32_t defaultValue) override {
        return file_.ReadInt(section, key, defaultValue);
    }
    std::vector<std::string> SectionNames() override { return file_.SectionNames(); }
    // The batch is a local object, so it spans just the calls that reads makes and ends with them,
    // also when reads throws.
    void ReadTogether(const std::function<void()>& reads) override {
        ProfileFile::ReadBatch batch(file_);
        reads();
    }

private:
    ProfileFile file_;
};

}  // namespace

std::unique_ptr<LaunchList> OpenLaunchList(const std::string& path) {
    return std::make_unique<ProfileLaunchList>(path);
}

}  // namespace zorvi::launcher
