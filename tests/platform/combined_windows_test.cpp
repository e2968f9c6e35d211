// A compositor's windows with its XWayland display's beside them: the compositor's come first, the
// X display adds only the windows whose process it knows, states go to the source that told the
// window, and an X display that goes away leaves the compositor's windows alone.
#include "platform/combined_windows_posix.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace zorvi::platform::test_combined_windows {
namespace {

struct Told {
    std::vector<std::pair<std::uint64_t, WindowState>> states;
};

// A source whose windows, news and loss the test sets; its descriptor is a pipe's reading end.
class FakeSource final : public WindowSource {
public:
    explicit FakeSource(Told& told) : told_(told) { EXPECT_EQ(pipe(pipe_), 0); }
    ~FakeSource() override {
        close(pipe_[0]);
        close(pipe_[1]);
    }
    FakeSource(const FakeSource&) = delete;
    FakeSource& operator=(const FakeSource&) = delete;

    bool Connect() override { return connects; }
    int NewsDescriptor() const override { return pipe_[0]; }
    bool TakeNews() override {
        char byte = 0;
        pollfd ready{pipe_[0], POLLIN, 0};
        while (poll(&ready, 1, 0) > 0 && read(pipe_[0], &byte, 1) == 1) news = true;
        return news;
    }
    WindowLook Look() override {
        news = false;
        return {true, windows};
    }
    void PutState(std::uint64_t window, WindowState state) override {
        told_.states.emplace_back(window, state);
    }
    bool TellsStates() const override { return tells; }
    bool Holds(std::uint64_t window, WindowState /*state*/) const override {
        return window == held;
    }
    bool Lost() const override { return lost; }

    void Send() { EXPECT_EQ(write(pipe_[1], "x", 1), 1); }

    bool connects = true;
    bool news = false;
    bool lost = false;
    bool tells = false;
    std::uint64_t held = 0;
    std::vector<OwnedWindow> windows;

private:
    Told& told_;
    int pipe_[2] = {-1, -1};
};

bool Readable(int descriptor) {
    pollfd ready{descriptor, POLLIN, 0};
    return poll(&ready, 1, 0) > 0;
}

constexpr std::uint64_t kX = std::uint64_t{1} << 63;

TEST(CompositorWithXWayland, TheCompositorsWindowsComeFirstAndXAddsOnlyThoseItCanPlace) {
    Told compositorTold, xTold;
    auto compositor = std::make_unique<FakeSource>(compositorTold);
    auto x = std::make_unique<FakeSource>(xTold);
    FakeSource& c = *compositor;
    FakeSource& xs = *x;
    c.windows = {{7, 100}, {8, 0}};  // a Wayland window, and an X one KWin cannot place
    xs.windows = {{0x400001, 200}, {0x400002, 0}};  // the X server knows the first one's process
    const auto combined = CompositorWithXWayland(std::move(compositor), std::move(x));
    ASSERT_TRUE(combined->Connect());

    const WindowLook look = combined->Look();
    ASSERT_EQ(look.windows.size(), 3u);
    EXPECT_EQ(look.windows[0].window, 7u);
    EXPECT_EQ(look.windows[1].window, 8u);
    EXPECT_EQ(look.windows[2].window, 0x400001u | kX);
    EXPECT_EQ(look.windows[2].owner, 200);

    combined->PutState(7, WindowState::Maximized);
    combined->PutState(0x400001u | kX, WindowState::Hidden);
    ASSERT_EQ(compositorTold.states.size(), 1u);
    EXPECT_EQ(compositorTold.states[0].first, 7u);
    ASSERT_EQ(xTold.states.size(), 1u);
    EXPECT_EQ(xTold.states[0], std::make_pair(std::uint64_t{0x400001}, WindowState::Hidden));

    // Either's news wakes the one descriptor, and is taken until looked at.
    EXPECT_FALSE(Readable(combined->NewsDescriptor()));
    xs.Send();
    EXPECT_TRUE(Readable(combined->NewsDescriptor()));
    EXPECT_TRUE(combined->TakeNews());
    EXPECT_TRUE(combined->TakeNews());
    combined->Look();
    EXPECT_FALSE(combined->TakeNews());
    c.Send();
    EXPECT_TRUE(combined->TakeNews());
}

TEST(CompositorWithXWayland, StatesAreConfirmedByTheCompositorAloneAndXIsOptional) {
    Told compositorTold, xTold;
    auto compositor = std::make_unique<FakeSource>(compositorTold);
    auto x = std::make_unique<FakeSource>(xTold);
    FakeSource& c = *compositor;
    FakeSource& xs = *x;
    c.tells = true;
    c.held = 7;
    c.windows = {{7, 0}};
    xs.windows = {{0x400001, 200}};
    const auto combined = CompositorWithXWayland(std::move(compositor), std::move(x));
    ASSERT_TRUE(combined->Connect());
    EXPECT_TRUE(combined->TellsStates());
    EXPECT_TRUE(combined->Holds(7, WindowState::Minimized));
    EXPECT_FALSE(combined->Holds(9, WindowState::Minimized));
    // The X server tells nothing of what the window manager did: taken as done.
    EXPECT_TRUE(combined->Holds(0x400001u | kX, WindowState::Minimized));

    // The X display gone: its windows are dropped, once said, and the source goes on.
    xs.lost = true;
    EXPECT_TRUE(combined->TakeNews());
    EXPECT_FALSE(combined->Lost());
    const WindowLook look = combined->Look();
    ASSERT_EQ(look.windows.size(), 1u);
    EXPECT_EQ(look.windows[0].window, 7u);
    combined->PutState(0x400001u | kX, WindowState::Minimized);
    EXPECT_TRUE(xTold.states.empty());
    // The compositor gone is the source gone.
    c.lost = true;
    EXPECT_TRUE(combined->Lost());
    EXPECT_EQ(combined->NewsDescriptor(), -1);
}

TEST(CompositorWithXWayland, WithoutAnXDisplayTheCompositorAloneIsTold) {
    Told compositorTold, xTold;
    auto compositor = std::make_unique<FakeSource>(compositorTold);
    auto x = std::make_unique<FakeSource>(xTold);
    x->connects = false;
    x->windows = {{0x400001, 200}};
    compositor->windows = {{7, 100}};
    const auto combined = CompositorWithXWayland(std::move(compositor), std::move(x));
    ASSERT_TRUE(combined->Connect());
    EXPECT_EQ(combined->Look().windows.size(), 1u);

    Told unusedTold;
    auto failing = std::make_unique<FakeSource>(unusedTold);
    failing->connects = false;
    EXPECT_FALSE(
        CompositorWithXWayland(std::move(failing), std::make_unique<FakeSource>(xTold))->Connect());
}

}  // namespace
}  // namespace zorvi::platform::test_combined_windows
