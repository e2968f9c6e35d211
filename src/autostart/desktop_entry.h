#pragma once
// Desktop entry files (the freedesktop.org .desktop format), as far as autostart needs
// them: the keys of the [Desktop Entry] group, their string escapes, and the Exec key's quoting.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvi::autostart {

class DesktopEntry {
public:
    // None when the text has no [Desktop Entry] group. Other groups, comments and localized keys
    // (Name[de]) are passed over; a group given twice is one group, and of a key given twice the
    // last counts, as GLib reads them.
    static std::optional<DesktopEntry> Parse(std::string_view text);

    // Why GLib would not read the file at all, which leaves the desktop starting nothing: a line
    // that is no group, key or comment, a key or group name it refuses, a key before the first
    // group, or a first group that is not [Desktop Entry]. Empty when there is none; the keys are
    // read around such a fault all the same.
    const std::string& Problem() const { return problem_; }

    // The value with its string escapes undone (\s \n \t \r \\); none when the key is missing.
    std::optional<std::string> Value(std::string_view key) const;
    // GLib's booleans: "true" or "1", "false" or "0", blanks after them allowed; anything else,
    // or no key, is the fallback.
    bool Boolean(std::string_view key, bool fallback) const;
    // A list such as OnlyShowIn=GNOME;XFCE; split at unescaped semicolons.
    std::vector<std::string> List(std::string_view key) const;

private:
    // As written, in the file's order; a lookup takes the last of a name. Few keys are ever
    // looked up, so a plain list reads a file of any size in one pass.
    std::vector<std::pair<std::string, std::string>> keys_;
    const std::string* Raw(std::string_view key) const;
    std::string problem_;
};

// The text with key set to value (already escaped) in its [Desktop Entry] group: the key's line
// replaced where there is one, else added at the group's end; everything else stays as it was.
// A text without the group gets it at its end.
std::string WithDesktopEntryKey(std::string_view text, std::string_view key,
                                std::string_view value);

// A string value with the escapes a desktop entry needs: backslash, line breaks, tab, and a
// blank at either end, which a reader would otherwise drop.
std::string EscapeValue(std::string_view value);

// One argument of an Exec value, in double quotes when it holds a reserved character, with the
// quote, backtick, dollar and backslash escaped inside them, and % written as %%. The string
// escapes come on top (EscapeValue).
std::string ExecArgument(std::string_view argument);

// An Exec value (its string escapes already undone) split into the program and its arguments.
// Double quotes keep blanks and take a backslash before " ` $ \; single quotes and backslashes
// outside quotes are read as a shell reads them, as the desktops' own readers do. Field codes
// (%f %U %i ...) are dropped, an argument that was only field codes with it; %% is one %. None
// when nothing is left.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec);

}  // namespace zorvi::autostart
