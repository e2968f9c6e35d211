/*
 * Reads the available physical memory and forces use of a given amount through a block from the
 * Win32 global heap.
 */
#include "platform/memory.h"

#include <windows.h>

#include <cstring>
#include <limits>

namespace zorvi::platform {

std::uint64_t AvailablePhysicalMemory() {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    return status.dwAvailPhys;
}

bool AllocateAndTouch(std::uint64_t bytes) {
    // In a 32-bit build a larger count would be cut down by the cast, so it is refused first.
    if (bytes == 0 || bytes > std::numeric_limits<SIZE_T>::max()) return false;
    const auto size = static_cast<SIZE_T>(bytes);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) return false;
    if (void* data = GlobalLock(block)) {
        std::memset(data, 0, size);
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return true;
}

}  // namespace zorvi::platform
