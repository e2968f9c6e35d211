// Quiet for a stretch: the growth of two counters over the last stretch, and a program family's
// use summed from looks at its processes as they come and go.
#include "platform/quiet_stretch.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/program_activity.h"

namespace zorvi::platform::test_quiet_stretch {
namespace {

constexpr QuietLimits kLimits{.stretchUs = 1'000'000, .cpuShare = 0.10, .ioPerSecond = 1000.0};

TEST(QuietStretch, QuietOnlyOnceAWholeStretchStaysUnderBothLimits) {
    const struct {
        const char* what;
        std::vector<QuietReading> readings;
        bool quiet;
    } cases[] = {
        {"one reading tells nothing", {{0, 0, 0}}, false},
        {"calm, but less than a stretch", {{0, 0, 0}, {900'000, 0, 0}}, false},
        {"calm for a stretch", {{0, 0, 0}, {500'000, 10, 0}, {1'000'000, 20, 0}}, true},
        {"a tenth of the CPU is too much", {{0, 0, 0}, {1'000'000, 100'000, 0}}, false},
        {"I/O over its limit", {{0, 0, 0}, {1'000'000, 0, 1000}}, false},
        {"I/O not known: the CPU alone tells",
         {{0, 0, std::nullopt}, {1'000'000, 0, std::nullopt}},
         true},
        {"a burst that has left the last stretch",
         {{0, 0, 0}, {500'000, 400'000, 0}, {1'000'000, 400'000, 0}, {1'600'000, 400'010, 0}},
         true},
        {"a burst within the last stretch",
         {{0, 0, 0}, {1'000'000, 0, 0}, {1'200'000, 300'000, 0}},
         false},
        {"calm on average over a minute says nothing of the last second",
         {{0, 0, 0}, {60'000'000, 100'000, 0}},
         false},
        {"... until a whole stretch is covered again",
         {{0, 0, 0}, {60'000'000, 100'000, 0}, {60'500'000, 100'000, 0}, {61'000'000, 100'000, 0}},
         true},
        {"a counter that goes back begins the stretch again",
         {{0, 500'000, 0}, {1'000'000, 100, 0}, {1'500'000, 110, 0}},
         false},
    };
    for (const auto& c : cases) {
        QuietStretch stretch(kLimits);
        for (const QuietReading& reading : c.readings) stretch.Add(reading);
        EXPECT_EQ(stretch.Quiet(), c.quiet) << c.what;
    }
}

TEST(FamilyActivity, CountsWhatEachProcessUsedSinceTheLastLookAndTheWholeUseOfNewOnes) {
    FamilyActivity activity;
    activity.Add({{{10, 1}, {100, 5}}});
    EXPECT_EQ(activity.Reading(0).cpuUs, 100u);
    // The first grows, a child comes with its whole use.
    activity.Add({{{10, 1}, {150, 5}}, {{11, 2}, {40, 7}}});
    EXPECT_EQ(activity.Reading(0).cpuUs, 190u);
    EXPECT_EQ(*activity.Reading(0).io, 12u);
    // The child ends: the total does not go back.
    activity.Add({{{10, 1}, {160, 5}}});
    EXPECT_EQ(activity.Reading(0).cpuUs, 200u);
    // A new process with an old one's id is another process.
    activity.Add({{{10, 9}, {30, 0}}});
    EXPECT_EQ(activity.Reading(0).cpuUs, 230u);
}

}  // namespace
}  // namespace zorvi::platform::test_quiet_stretch
