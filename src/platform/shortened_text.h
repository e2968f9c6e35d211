#pragma once
// Texts cut to the room that a status line has, for showing only.

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvi::platform {

// The text when it has at most mostBytes bytes; else its beginning and "...", mostBytes bytes at
// most in all, cut before a UTF-8 character that would not fit whole. Only for drawing: the name
// that starts anything is never cut.
std::string ShortenedForDisplay(std::string_view text, std::size_t mostBytes);

}  // namespace zorvi::platform
