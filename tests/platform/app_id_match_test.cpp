// A window that tells only its app id is matched against the names of the files its program's
// processes run: the same name in any case, or the app id's last part after a dot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window_watch_posix.h"

namespace zorvi::platform::test_app_id_match {
namespace {

TEST(AppIdMatch, AnAppIdNamesTheFileItsProgramRuns) {
    const struct {
        const char* appId;
        std::vector<std::string> files;
        bool match;
    } cases[] = {
        {"foot", {"foot"}, true},
        {"Xmessage", {"xmessage"}, true},              // an X program's class
        {"org.gnome.Nautilus", {"nautilus"}, true},    // reverse-DNS ids
        {"org.kde.dolphin", {"sh", "dolphin"}, true},  // started through a script
        {"firefox-esr", {"firefox-esr"}, true},
        {"firefox", {"firefox-esr"}, false},       // no guessing at parts of a name
        {"org.gnome.Nautilus", {"gnome"}, false},  // only the last part
        {"zorvi-min", {"zorvi-max"}, false},
        {"", {"foot"}, false},
        {"foot", {}, false},
        {"foot", {""}, false},
        {"org.", {""}, false},  // an empty last part names nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppIdNamesProgram(c.appId, c.files), c.match) << c.appId;
    }
}

}  // namespace
}  // namespace zorvi::platform::test_app_id_match
