#pragma once
// The autostart entry that runs a launch list at login (XDG Autostart), as the launcher writes it
// and recognises it again.

#include <optional>
#include <string>
#include <string_view>

namespace zorvi::autostart {

// The key that marks an entry as one of ours, with the list it runs: an entry is never taken for
// ours by its name alone.
inline constexpr std::string_view kListKey = "X-Zorvi-List";

// The whole file: the launcher at its path running the list at its absolute path, enabled, with a
// Name and a Comment that name the list.
std::string LoginEntryText(std::string_view launcherPath, std::string_view listPath);

// The list that an entry of ours runs; none for any other entry.
std::optional<std::string> ListOfLoginEntry(std::string_view entryText);

// The file name for a list's entry: "zorvi-" and the list's name without its extension, with
// every character but ASCII letters, digits, '-' and '_' made '_'; then ".desktop". same: a
// number from 2 on, for a name that another entry already has.
std::string LoginEntryFileName(std::string_view listPath, int same = 1);

}  // namespace zorvi::autostart
