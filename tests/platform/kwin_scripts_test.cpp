// The scripts the launcher gives KWin: what they are made of must reach KWin's JavaScript as the
// launcher meant it, whatever the bus name or the window's id hold.
#include "platform/kwin_scripts.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvi::platform::kwin::test_kwin_scripts {
namespace {

// Checks the text of the generated scripts, with no KWin running. The first test compares what
// JsString returns as a whole. The others search the output of WatchScript and StateScript for
// fragments, so the rest of a script can change without failing them.
TEST(KWinScripts, TextsBecomeStringLiteralsThatHoldThemExactly) {
    const struct {
        std::string text;
        const char* literal;
    } cases[] = {
        {":1.42", R"(":1.42")"},
        {"{c96632ed-e95f-43e0-ac80-1103775313c8}", R"("{c96632ed-e95f-43e0-ac80-1103775313c8}")"},
        {R"(a"b\c)", R"("a\"b\\c")"},
        {"line\nbreak\t\x7f", R"("line\u000abreak\u0009\u007f")"},
        {"\"); workspace.activeWindow = null; (\"", R"("\"); workspace.activeWindow = null; (\"")"},
        {"", R"("")"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsString(c.text), c.literal) << c.text;
}

TEST(KWinScripts, TheWatchReportsToTheLaunchersNameOnBothPlasmas) {
    const std::string watch = WatchScript(":1.7");
    // One script carries both spellings, because Plasma 6 calls windows what Plasma 5 called
    // clients.
    for (const char* part :
         {R"(const service = ":1.7";)", R"("/org/zorvi/Windows")", "workspace.windowList",
          "workspace.clientList", "workspace.windowAdded || workspace.clientAdded",
          "workspace.windowRemoved || workspace.clientRemoved", R"("Window")", R"("Closed")",
          R"("Listed")"}) {
        EXPECT_NE(watch.find(part), std::string::npos) << part;
    }
}

TEST(KWinScripts, EachStateScriptPutsItsOwnStateOnTheOneWindow) {
    const struct {
        WindowState state;
        const char* put;
        // A fragment that belongs to another state. Minimized and Hidden both set minimized, so
        // the missing skipTaskbar is what tells them apart.
        const char* notPut;
    } cases[] = {
        {WindowState::Maximized, "setMaximize(true, true)", "minimized = true"},
        {WindowState::Minimized, "minimized = true", "skipTaskbar"},
        {WindowState::Hidden, "skipTaskbar = true", "setMaximize"},
    };
    for (const auto& c : cases) {
        const std::string script = StateScript("{id}", c.state);
        EXPECT_NE(script.find(R"(const id = "{id}";)"), std::string::npos);
        EXPECT_NE(script.find(c.put), std::string::npos) << c.put;
        EXPECT_EQ(script.find(c.notPut), std::string::npos) << c.notPut;
    }
    // Hidden takes two settings and its row in the table holds one, so the second is checked here.
    EXPECT_NE(StateScript("{id}", WindowState::Hidden).find("minimized = true"), std::string::npos);
}

}  // namespace
}  // namespace zorvi::platform::kwin::test_kwin_scripts
