#pragma once
// Win32 handles with one owner, closed when the owner goes, on every way out of a function.

#include <windows.h>

#include <utility>

namespace zorvi::platform {

struct CloseKernelHandle {
    BOOL operator()(HANDLE handle) const { return CloseHandle(handle); }
};
struct CloseFindHandle {
    BOOL operator()(HANDLE handle) const { return FindClose(handle); }
};

// Null and INVALID_HANDLE_VALUE are both "no handle": the calls that give one answer failure with
// either, depending on the call.
template <typename Closer>
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { Close(); }
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

    // Closes now. A save asks for the result, as a failed write may be reported only here.
    bool Close() {
        if (!Valid()) return true;
        return Closer{}(std::exchange(handle_, nullptr)) != FALSE;
    }

private:
    HANDLE handle_ = nullptr;
};

using UniqueHandle = OwnedHandle<CloseKernelHandle>;
using UniqueFindHandle = OwnedHandle<CloseFindHandle>;

}  // namespace zorvi::platform
