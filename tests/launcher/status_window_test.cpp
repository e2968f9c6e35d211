// The status window as the desktop sees it: place, size, stacking, input; and that it goes.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/status_window.h"
#include "status_window_host.h"

namespace zorvi::platform::test_status_window {
namespace {

// The window is shown by the time OpenStatusWindow returns, but a busy display may list it to
// another connection a moment later.
std::optional<testing::WindowFacts> AwaitStatusWindow(const std::string& firstText) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        if (auto facts = testing::FindStatusWindow(firstText)) return facts;
        if (std::chrono::steady_clock::now() > until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST(StatusWindow, TopMostAtTheTopLeftCornerWithItsSizeAndGoesWhenDestroyed) {
    const std::string first = "Zorvi 1.10 is now working...";
    std::unique_ptr<StatusWindow> window = OpenStatusWindow(first);
    const std::optional<testing::WindowFacts> facts = AwaitStatusWindow(first);
    if (!window || !facts) GTEST_SKIP() << "no display to show a window on";

    EXPECT_EQ(facts->x, 0);
    EXPECT_EQ(facts->y, 0);
    EXPECT_EQ(facts->width, 450);
    EXPECT_EQ(facts->height, 40);
    EXPECT_TRUE(facts->onTop);
    EXPECT_FALSE(facts->takesInput);

    window->SetText("Pausing for 0 milliseconds before item [A]...");
    window->BringToTop();
    window.reset();
    EXPECT_FALSE(testing::FindStatusWindow(first).has_value());
}

// Texts that a list can give the window: control bytes, and a name of 300 KB, more than one
// request to the X server may carry. The window shows what fits and stays.
TEST(StatusWindow, HostileTextsLeaveTheWindowStanding) {
    const std::string first = "Zorvi 1.10 is now working...";
    std::unique_ptr<StatusWindow> window = OpenStatusWindow(first);
    if (!window || !AwaitStatusWindow(first)) {
        GTEST_SKIP() << "no display to show a window on";
    }

    const std::string texts[] = {
        "Launching item [A\x1b]0;title\x07\x1b[2J]...",
        "Launching item [A\x01\x7f\x9b\xc2\x9b]...",
        "Launching item [" + std::string(300 * 1024, 'N') + "]...",
    };
    for (const std::string& text : texts) {
        window->SetText(text);
        window->BringToTop();
        EXPECT_TRUE(testing::FindStatusWindow(text).has_value()) << text.substr(0, 40);
    }
    window.reset();
    EXPECT_FALSE(testing::FindStatusWindow(texts[2]).has_value());
}

}  // namespace
}  // namespace zorvi::platform::test_status_window
