/*
 * Builds the text, names and arguments of the desktop entry that runs a launch list at login, and
 * reads such an entry back. LoginEntryText joins the launcher's path with what LoginArguments
 * returns into the Exec line and stores the list's path under kListKey, where ListOfLoginEntry
 * looks for it. LoginEntryText checks no path itself, so LoginEntryProblem should have passed the
 * same paths before. No state is kept here: a clash of names is settled by the number that the
 * caller passes as same.
 */
#include "autostart/login_entry.h"

#include "autostart/desktop_entry.h"
#include "profile/ascii_case.h"

namespace zorvi::autostart {
namespace {

// Both systems' separators: a Linux path that holds a backslash never gets an entry.
constexpr std::string_view kSeparators = "/\\";

std::string_view FileNameOf(std::string_view path) {
    const std::size_t cut = path.find_last_of(kSeparators);
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Empty for a bare file name, and LoginEntryName then leaves out the brackets. "/home/a/x.zrv"
// gives "/home/a"; "C:\x.zrv" is first cut to "C:", which alone would not name the root, so the
// separator is put back.
std::string_view FolderOf(std::string_view path) {
    const std::size_t cut = path.find_last_of(kSeparators);
    if (cut == std::string_view::npos) return {};
    const std::string_view folder = path.substr(0, cut);
    // The root keeps its separator: "/" and "C:\".
    return folder.empty() || folder.back() == ':' ? path.substr(0, cut + 1) : folder;
}

// Only the last dot counts, so "a.b.zrv" gives "a.b". A dot at the very start belongs to the name:
// ".zrv" stays whole instead of becoming empty.
std::string_view StemOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// The length of the well-formed UTF-8 character at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    // char may be signed; without the cast a byte such as 0xC2 could be negative and miss every
    // range below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // These bounds hold for the second byte alone, which some leads narrow; later bytes may be
    // anything from 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Refuses overlong forms: 0xE0 0x80 0x80 would spell U+0000 in three bytes, while 0xE0
        // 0xA0 0x80 is U+0800, the first that needs three.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // 0xF4 0x8F 0xBF 0xBF is U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A character cut off by the end of the text is malformed; the test has to come before the
    // loop reads its bytes.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// What in a path the runners cannot all carry, in the user's words; none when nothing.
std::optional<std::string> PathProblem(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(path, i);
            if (length == 0) return "is not valid UTF-8, which a desktop entry must be";
            // The loop's ++i takes the last step: a two-byte character at 5 sets i to 6, and the
            // next turn looks at 7.
            i += length - 1;
        } else if (c < 0x20 || c == 0x7F) {
            return "holds a control character (a line break, a tab, an escape...)";
        } else if (std::string_view("\"`$\\%").find(path[i]) != std::string_view::npos) {
            return std::string("holds the character ") + path[i] +
                   ", which the desktops' login runners do not all pass on unchanged";
        }
    }
    return std::nullopt;
}

}  // namespace

// The strings are raw, and an option and its value are separate elements; LoginEntryText does the
// quoting for the Exec line.
std::vector<std::string> LoginArguments(std::string_view listPath, const LoginLogging& logging) {
    // Every run at login keeps its record, for the editor's Last runs.
    std::vector<std::string> arguments{"--keep-record"};
    if (logging.logFile) {
        arguments.push_back("--log");
        arguments.push_back(*logging.logFile);
    }
    if (logging.systemLog) arguments.push_back("--syslog");
    arguments.emplace_back(listPath);
    return arguments;
}

// For "/home/a/work.zrv" and same 2 the result is "Zorvi: work.zrv (/home/a) (2)".
std::string LoginEntryName(std::string_view listPath, int same) {
    std::string name = "Zorvi: " + std::string(FileNameOf(listPath));
    if (const std::string_view folder = FolderOf(listPath); !folder.empty()) {
        name += " (" + std::string(folder) + ")";
    }
    if (same > 1) name += " (" + std::to_string(same) + ")";
    return name;
}

// Stops at the first path with a problem. The texts of PathProblem begin with a verb, so that they
// complete the sentences started here.
std::optional<std::string> LoginEntryProblem(std::string_view launcherPath,
                                             std::string_view listPath,
                                             const LoginLogging& logging) {
    if (auto problem = PathProblem(listPath)) {
        return "the list's path " + *problem + "; rename the list or its folder";
    }
    if (auto problem = PathProblem(launcherPath)) {
        return "the launcher's path " + *problem + "; install the launcher in another folder";
    }
    if (logging.logFile) {
        if (auto problem = PathProblem(*logging.logFile)) {
            return "the log file's path " + *problem + "; choose another log file";
        }
    }
    return std::nullopt;
}

std::string LoginEntryText(std::string_view launcherPath, std::string_view listPath,
                           const LoginLogging& logging) {
    // Two layers of quoting, in this order: ExecArgument keeps each argument one word in the
    // command line, then EscapeValue below makes the joined line fit as a value of the file.
    std::string exec = ExecArgument(launcherPath);
    for (const std::string& argument : LoginArguments(listPath, logging)) {
        exec += " " + ExecArgument(argument);
    }
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + EscapeValue(LoginEntryName(listPath)) + "\n";
    text += "Comment=" +
            EscapeValue("Starts the programs of the launch list " + std::string(listPath) +
                        " one after another") +
            "\n";
    // TryExec holds a plain path and no command line, so it gets the value escaping but not
    // ExecArgument's quoting.
    text += "TryExec=" + EscapeValue(launcherPath) + "\n";
    text += "Exec=" + EscapeValue(exec) + "\n";
    text += "Terminal=false\n";
    text += "X-GNOME-Autostart-enabled=true\n";
    text += std::string(kListKey) + "=" + EscapeValue(listPath) + "\n";
    return text;
}

// A text that does not parse, an entry without kListKey and one whose key is empty all count as
// not ours.
std::optional<std::string> ListOfLoginEntry(std::string_view entryText) {
    const std::optional<DesktopEntry> entry = DesktopEntry::Parse(entryText);
    if (!entry) return std::nullopt;
    std::optional<std::string> list = entry->Value(kListKey);
    if (list && list->empty()) return std::nullopt;
    return list;
}

std::string LoginEntryFileName(std::string_view listPath, int same) {
    std::string name = "zorvi-";
    // The cut counts bytes and may split a UTF-8 character, which does no harm: each of its bytes
    // becomes '_' anyway.
    const std::string_view stem = StemOf(listPath).substr(0, kMaxFileStem);
    for (const char c : stem) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    // Different lists can end in one name, as "a b.zrv" and "a_b.zrv" both give
    // "zorvi-a_b.desktop"; same 2 makes it "zorvi-a_b-2.desktop". The number is added after the
    // cut, so a long stem cannot push it out.
    if (same > 1) name += "-" + std::to_string(same);
    return name + ".desktop";
}

// Expects the program alone: a closing quote or arguments left behind it would be compared as part
// of the file name.
bool IsWindowsLauncher(std::string_view program) {
    return EqualIgnoringAsciiCase(FileNameOf(program), "zorvi.exe");
}

}  // namespace zorvi::autostart
