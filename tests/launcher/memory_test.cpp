// The memory figures and the allocate-and-touch that the launcher's memory release stands on.

#include <gtest/gtest.h>

#include <limits>

#include "platform/memory.h"

namespace zorvi::platform::test_memory {
namespace {

TEST(Memory, AvailablePhysicalMemoryIsAPlausibleFigure) {
    const std::uint64_t available = AvailablePhysicalMemory();
    EXPECT_GT(available, std::uint64_t{16} << 20);
    EXPECT_LT(available, std::numeric_limits<std::uint64_t>::max());
}

TEST(Memory, AllocateAndTouchTakesWhatCanBeHadAndRefusesTheRest) {
    EXPECT_TRUE(AllocateAndTouch(std::uint64_t{8} << 20));
    EXPECT_TRUE(AllocateAndTouch(4097));  // a part page at the end
    EXPECT_FALSE(AllocateAndTouch(0));
    EXPECT_FALSE(AllocateAndTouch(std::numeric_limits<std::uint64_t>::max()));
}

}  // namespace
}  // namespace zorvi::platform::test_memory
