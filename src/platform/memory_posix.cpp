#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

namespace zorvi::platform {

std::uint64_t AvailablePhysicalMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> name >> kilobytes) {
        std::getline(meminfo, unit);
        if (name == "MemAvailable:") return kilobytes * 1024;
    }
    // Without the kernel's figure nothing says memory is short; freeing it then would only cost.
    return std::numeric_limits<std::uint64_t>::max();
}

bool AllocateAndTouch(std::uint64_t bytes) {
    if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max()) return false;
    const auto size = static_cast<std::size_t>(bytes);
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return false;
    // A write is what makes the kernel back a page with physical memory; a read would map the
    // shared zero page.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto* bytesOfBlock = static_cast<volatile unsigned char*>(block);
    for (std::size_t offset = 0; offset < size; offset += page) bytesOfBlock[offset] = 0;
    munmap(block, size);
    return true;
}

}  // namespace zorvi::platform
