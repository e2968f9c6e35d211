#pragma once
// The names of a launch list's sections and keys, for the launcher that reads them and the editor
// that reads and writes them.

#include <cstdint>
#include <string_view>

namespace zorvi::list_format {

inline constexpr std::string_view kConfig = "config";
inline constexpr std::string_view kOrder = "order";
inline constexpr std::string_view kVisible = "visible";
inline constexpr std::string_view kTemp = "temp";

// The keys of one program's section.
inline constexpr std::string_view kProgram = "program";
inline constexpr std::string_view kDir = "dir";
inline constexpr std::string_view kParams = "params";
inline constexpr std::string_view kPriority = "priority";
inline constexpr std::string_view kWindow = "window";
inline constexpr std::string_view kPauseBefore = "pause_before";
inline constexpr std::string_view kPauseAfter = "pause_after";
inline constexpr std::string_view kDisabled = "disabled";
inline constexpr std::string_view kFreeMem = "freemem";
// Written only when they differ from their defaults, so that lists without them read as before.
inline constexpr std::string_view kWait = "wait";
inline constexpr std::string_view kWaitTimeout = "wait_timeout";

// The longest pause the launcher waits, in milliseconds: a day. Longer ones are held at it.
inline constexpr std::int32_t kLongestPauseMs = 86'400'000;

// How long a wait for a program's window or end lasts when wait_timeout does not say (or says 0
// or less). The longest is a day, as for the pauses.
inline constexpr std::int32_t kDefaultWaitTimeoutMs = 60'000;

}  // namespace zorvi::list_format
