/*
 * Converts through FILETIME and SYSTEMTIME, applying the system's current time zone; the text is
 * empty if either conversion fails.
 */
#include "platform/local_time.h"

#include <windows.h>

#include <cstdio>

namespace zorvi::platform {

std::string LocalTimeText(std::int64_t unixSeconds) {
    // FILETIME counts 100-nanosecond steps from 1601.
    constexpr std::int64_t kFrom1601 = 11644473600;
    // The shift comes first, so moments before 1970 stay positive back to 1601: 0 becomes
    // 11644473600 seconds, or 116444736000000000 steps.
    const ULONGLONG ticks = static_cast<ULONGLONG>(unixSeconds + kFrom1601) * 10000000ULL;
    FILETIME utc{static_cast<DWORD>(ticks & 0xffffffffULL), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&utc, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", local.wYear, local.wMonth,
                  local.wDay, local.wHour, local.wMinute);
    return text;
}

}  // namespace zorvi::platform
