// The status window as the desktop sees it: place, size, stacking, input; and that it goes.

#include <gtest/gtest.h>

#include "platform/status_window.h"
#include "status_window_host.h"

namespace zorvi::platform {
namespace {

TEST(StatusWindow, TopMostAtTheTopLeftCornerWithItsSizeAndGoesWhenDestroyed) {
    const std::string first = "Zorvi 1.10 is now working...";
    std::unique_ptr<StatusWindow> window = OpenStatusWindow(first);
    const std::optional<testing::WindowFacts> facts = testing::FindStatusWindow(first);
    if (!window || !facts) GTEST_SKIP() << "no display to show a window on";

    EXPECT_EQ(facts->x, 0);
    EXPECT_EQ(facts->y, 0);
    EXPECT_EQ(facts->width, 450);
    EXPECT_EQ(facts->height, 40);
    EXPECT_TRUE(facts->onTop);
    EXPECT_FALSE(facts->takesInput);

    window->SetText("Pausing for 0 milliseconds before item [A]...");
    window->BringToTop();
    window->Wait(0);
    window->Wait(20);
    window.reset();
    EXPECT_FALSE(testing::FindStatusWindow(first).has_value());
}

}  // namespace
}  // namespace zorvi::platform
