#include "platform/combined_windows_posix.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <utility>

namespace zorvi::platform {
namespace {

// The X display's windows are told apart by the top bit of their ids, which no compositor's own
// ids reach (they count from 1, or are X's 32-bit ids).
constexpr std::uint64_t kXWindow = std::uint64_t{1} << 63;

class CombinedWindows final : public WindowSource {
public:
    CombinedWindows(std::unique_ptr<WindowSource> compositor,
                    std::unique_ptr<WindowSource> xDisplay)
        : compositor_(std::move(compositor)), x_(std::move(xDisplay)) {}
    ~CombinedWindows() override {
        if (news_ >= 0) close(news_);
    }
    CombinedWindows(const CombinedWindows&) = delete;
    CombinedWindows& operator=(const CombinedWindows&) = delete;

    bool Connect() override {
        if (!compositor_->Connect()) return false;
        news_ = epoll_create1(EPOLL_CLOEXEC);
        if (news_ < 0 || !Follow(compositor_->NewsDescriptor())) return false;
        if (x_->Connect()) {
            xDescriptor_ = x_->NewsDescriptor();
            xUp_ = Follow(xDescriptor_);
        }
        return true;
    }

    // Readable when either has sent something.
    int NewsDescriptor() const override { return Lost() ? -1 : news_; }

    bool TakeNews() override {
        const bool compositorNews = compositor_->TakeNews();
        bool xNews = false;
        if (xUp_) {
            xNews = x_->TakeNews();
            if (x_->Lost()) {
                // A connection gone stays readable: it must not wake the watch again.
                epoll_ctl(news_, EPOLL_CTL_DEL, xDescriptor_, nullptr);
                xUp_ = false;
                xNews = true;  // its windows are to be dropped
            }
        }
        return compositorNews || xNews;
    }

    WindowLook Look() override {
        WindowLook look = compositor_->Look();
        if (XUp()) {
            for (const OwnedWindow& window : x_->Look().windows) {
                // Only those the compositor has not placed are of use.
                if (window.owner == 0) continue;
                OwnedWindow tagged = window;
                tagged.window |= kXWindow;
                look.windows.push_back(tagged);
            }
        }
        return look;
    }

    void PutState(std::uint64_t window, WindowState state) override {
        if ((window & kXWindow) == 0) {
            compositor_->PutState(window, state);
        } else if (XUp()) {
            x_->PutState(window & ~kXWindow, state);
        }
    }

    void Flush() override {
        compositor_->Flush();
        if (XUp()) x_->Flush();
    }

    bool TellsStates() const override { return compositor_->TellsStates(); }

    bool Holds(std::uint64_t window, WindowState state) const override {
        // The X server tells nothing of what the window manager made of a request.
        return (window & kXWindow) != 0 || compositor_->Holds(window, state);
    }

    bool Lost() const override { return compositor_->Lost(); }

private:
    bool Follow(int descriptor) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = descriptor;
        return descriptor >= 0 && epoll_ctl(news_, EPOLL_CTL_ADD, descriptor, &event) == 0;
    }

    bool XUp() const { return xUp_ && !x_->Lost(); }

    std::unique_ptr<WindowSource> compositor_;
    std::unique_ptr<WindowSource> x_;
    int news_ = -1;
    int xDescriptor_ = -1;
    bool xUp_ = false;
};

}  // namespace

std::unique_ptr<WindowSource> CompositorWithXWayland(std::unique_ptr<WindowSource> compositor,
                                                     std::unique_ptr<WindowSource> xDisplay) {
    return std::make_unique<CombinedWindows>(std::move(compositor), std::move(xDisplay));
}

}  // namespace zorvi::platform
