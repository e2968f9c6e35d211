#pragma once
// Physical memory figures, and making the system free physical memory by taking it for a moment.

#include <cstdint>

namespace zorvi::platform {

// Bytes of physical memory available to programs now, as the system counts them.
std::uint64_t AvailablePhysicalMemory();

// Takes a block of that many bytes, writes into every page of it and gives it back, so that the
// system has to find that much physical memory. Returns false when the block could not be had.
bool AllocateAndTouch(std::uint64_t bytes);

}  // namespace zorvi::platform
