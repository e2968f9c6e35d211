/*
 * Breaks the UTC seconds down with the C library's time zone rules and prints them; the text is
 * empty if either step fails.
 */
#include "platform/local_time.h"

#include <ctime>

namespace zorvi::platform {

std::string LocalTimeText(std::int64_t unixSeconds) {
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) return {};
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return {};
    return text;
}

}  // namespace zorvi::platform
