#pragma once
// A moment as the user's clock shows it.

#include <cstdint>
#include <string>

namespace zorvi::platform {

// "2026-12-18 10:51" in the user's time zone, for seconds since 1970 in UTC.
std::string LocalTimeText(std::int64_t unixSeconds);

}  // namespace zorvi::platform
