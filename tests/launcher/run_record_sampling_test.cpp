// The record's sampling of the machine's load on a thread of its own, beside the run's events:
// also run with ThreadSanitizer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "launcher/run_record.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_run_record_sampling {
namespace {

// The machine's load is taken while the run lasts, as shares of the time between two readings,
// and no more once the run has ended.
TEST(RunRecord, TheMachinesLoadIsTakenWhileTheRunLasts) {
    std::vector<std::string> lines;
    std::atomic<std::uint64_t> reading{0};
    const LoadSource load = [&]() -> std::optional<platform::LoadCounters> {
        // Each reading 10 ms later, with 5 ms of CPU pressure and 1 ms of I/O pressure more.
        const std::uint64_t n = ++reading;
        platform::LoadCounters counters;
        counters.kind = platform::LoadCounters::Kind::Pressure;
        counters.atUs = n * 10'000;
        counters.cpuUs = n * 5'000;
        counters.ioUs = n * 1'000;
        return counters;
    };
    {
        RecordReport record(std::make_unique<recording::LinesRecord>(lines), "2026-12-18T09:00:00Z",
                            load, std::chrono::milliseconds(2));
        record.Tell(event::Began{false, "l.zrv"});
        while (reading < 6) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        record.Tell(event::Ended{0, std::nullopt});
        const std::size_t atEnd = lines.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(lines.size(), atEnd) << "no reading after the end";
    }
    ASSERT_GE(lines.size(), 5u);
    EXPECT_THAT(lines.back(), testing::EndsWith("\"event\":\"ended\",\"exit_code\":0}"));
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        // After its time: the shares of the readings, which grow by a half and a tenth.
        const std::size_t comma = lines[i].find(',');
        EXPECT_EQ(lines[i].rfind("{\"t\":", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i].substr(comma),
                  ",\"event\":\"load\",\"figures\":\"pressure\",\"cpu\":0.500,\"io\":0.100}");
    }
}

}  // namespace
}  // namespace zorvi::launcher::test_run_record_sampling
