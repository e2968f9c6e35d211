/*
 * Turns the desktop's autostart entries into programs for a launch list, keeping to the desktop's
 * own rules for what starts at login. ScanAutostart chooses one file per name and leads it through
 * a chain of checks: Reason, WhatStarts, SessionPart and a last look for text that a list cannot
 * hold. The first objection puts the file among the skipped with its reason. PassOverListed then
 * takes out of that scan what the list already starts, and SectionNamesFor makes names fit and
 * unique as sections. File texts come from the caller, and programs are looked up through the
 * context.
 */
#include "autostart/autostart_import.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "autostart/desktop_entry.h"
#include "autostart/exec_line.h"
#include "autostart/login_entry.h"
#include "autostart/session_parts.h"
#include "list_format/entry_schema.h"
#include "platform/command_line.h"
#include "profile/profile_document.h"
#include "profile/section_names.h"

namespace zorvi::autostart {
namespace {

bool Lists(const std::vector<std::string>& listed, const std::string& name) {
    return std::find(listed.begin(), listed.end(), name) != listed.end();
}

// "mail.desktop" becomes "mail". A file called just ".desktop" keeps its name, as nothing would be
// left of it.
std::string WithoutExtension(const std::string& name) {
    constexpr std::string_view extension = ".desktop";
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        return name.substr(0, name.size() - extension.size());
    }
    return name;
}

// The leading byte's high bits give the length, and each byte after it must have the form
// 10xxxxxx. C3 A9 passes as one character of two bytes; a C3 at the very end fails, since its
// second byte is not there. Empty text passes.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80           ? 1
                           : (byte >> 5) == 0x6  ? 2
                           : (byte >> 4) == 0xE  ? 3
                           : (byte >> 3) == 0x1E ? 4
                                                 : 0;
        // A stray continuation byte has length 0. C0 and C1 could only begin an overlong form of
        // ASCII, and bytes above F4 lie beyond Unicode's range. The length is held against the
        // text's end here, so the loop below cannot read past it.
        if (length == 0 || byte == 0xC0 || byte == 0xC1 || byte > 0xF4 ||
            i + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool HasLineBreakOrNul(std::string_view text) {
    // The length is given because the literal contains a NUL, at which a view made from the bare
    // literal would end.
    return text.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos;
}

// Control characters made blanks: a name is shown on one line and becomes a section name.
std::string OneLine(std::string text) {
    for (char& c : text) {
        // Without the cast, bytes of UTF-8 characters would be negative where char is signed, and
        // would be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return text;
}

// GLib's answer for the desktops of this session, in their order: the first desktop that either
// list names decides, OnlyShowIn before NotShowIn, and an entry with OnlyShowIn is for no other.
std::optional<std::string> NotForThisDesktop(const DesktopEntry& entry,
                                             const DesktopContext& context) {
    const std::vector<std::string> only = entry.List("OnlyShowIn");
    const std::vector<std::string> notIn = entry.List("NotShowIn");
    // The order of the desktops matters: for ubuntu and then GNOME, an entry with OnlyShowIn=GNOME
    // and NotShowIn=ubuntu is left out, because ubuntu is looked at first and is named by
    // NotShowIn.
    for (const std::string& desktop : context.currentDesktops) {
        if (Lists(only, desktop)) return std::nullopt;
        if (Lists(notIn, desktop)) return "it is not for this desktop (NotShowIn=" + desktop + ")";
    }
    // Reached when neither list names a desktop of this session. The presence of the key is what
    // counts here, not what it lists.
    if (entry.Value("OnlyShowIn")) return "it is only for other desktops (OnlyShowIn)";
    return std::nullopt;
}

// Why the entry does not start at login, or none when the desktop starts it.
std::optional<std::string> Reason(const DesktopEntry& entry, const DesktopContext& context) {
    // The checks run in a fixed order and the first that applies gives the reason, so an entry
    // that is both hidden and turned off is reported as hidden.
    if (!entry.Problem().empty()) return "the desktop cannot read it, as " + entry.Problem();
    if (entry.Value(kListKey)) return "it runs a launch list itself";
    const std::optional<std::string> type = entry.Value("Type");
    if (!type) return "it says not what it is (it has no Type=Application)";
    if (*type != "Application") return "it is no application";
    if (entry.Boolean("Hidden", false)) return "it is hidden (Hidden=true)";
    // An absent key leaves the entry on. The value is looked up first because Boolean with its
    // default of false could not tell an absent key from one that says false.
    if (const std::optional<std::string> enabled = entry.Value("X-GNOME-Autostart-enabled");
        enabled && !entry.Boolean("X-GNOME-Autostart-enabled", false)) {
        return "it is turned off (X-GNOME-Autostart-enabled=" + *enabled + ")";
    }
    if (std::optional<std::string> reason = NotForThisDesktop(entry, context)) return reason;
    // An empty TryExec counts as none, so the entry is not held back by it.
    if (const std::optional<std::string> tryExec = entry.Value("TryExec");
        tryExec && !tryExec->empty() && !context.findProgram(*tryExec)) {
        return "its TryExec program " + *tryExec + " is not there";
    }
    return std::nullopt;
}

// %i's icon as GLib keeps it: a themed name loses a .png, .xpm or .svg that should not be there.
std::string IconName(const DesktopEntry& entry) {
    // An absolute path stays whole. Otherwise only the three known endings are cut: "firefox.png"
    // becomes "firefox", while "org.gnome.Maps" keeps its last part.
    std::string icon = entry.Value("Icon").value_or("");
    if (icon.empty() || icon.front() == '/') return icon;
    const std::size_t dot = icon.rfind('.');
    if (dot != std::string::npos) {
        const std::string extension = icon.substr(dot);
        if (extension == ".png" || extension == ".xpm" || extension == ".svg") icon.resize(dot);
    }
    return icon;
}

// Empty words mean that nothing starts and problem says why; callers decide by words alone, since
// program may be set even then.
struct Started {
    std::vector<std::string> words;  // what is started: the program, found, and its arguments
    std::string program;             // the entry's own program, found (words may add a terminal)
    std::string problem;
};

// What the desktop starts for an entry that it starts: its Exec as GLib reads it, the program
// found, and in the desktop's terminal when the entry asks for one.
Started WhatStarts(const DesktopEntry& entry, const std::string& path,
                   const DesktopContext& context) {
    Started started;
    const std::optional<std::string> exec = entry.Value("Exec");
    if (!exec) {
        started.problem = "it has no Exec";
        return started;
    }
    if (!IsUtf8(*exec)) {
        started.problem = "its Exec is not UTF-8 text, so the desktop starts nothing";
        return started;
    }
    ExecFields fields;
    const std::optional<std::string> name = entry.Value("Name");
    // A Name that is not UTF-8 is merely left out of the fields for Exec; it does not stop the
    // entry as a bad Exec does.
    if (name && IsUtf8(*name)) fields.name = *name;
    fields.icon = IconName(entry);
    fields.file = path;
    ExecWords execWords = ExecLineWords(*exec, fields);
    // Empty words are how a failed reading shows, and leaving here also guarantees that
    // words.front() below exists.
    if (execWords.words.empty()) {
        started.problem = "its Exec cannot be read: " + execWords.problem;
        return started;
    }
    std::vector<std::string>& words = execWords.words;
    const std::optional<std::string> program = context.findProgram(words.front());
    if (!program) {
        started.problem = "its program " + words.front() + " is not there";
        return started;
    }
    words.front() = *program;
    // Noted before a terminal is put in front, so that SessionPart judges the entry's own program
    // and not the terminal.
    started.program = *program;
    if (entry.Boolean("Terminal", false)) {
        // Debian's x-terminal-emulator takes -e and then the command with its arguments.
        const std::optional<std::string> terminal = context.findProgram("x-terminal-emulator");
        if (!terminal) {
            started.problem =
                "it runs in a terminal (Terminal=true), and there is no x-terminal-emulator to "
                "open one";
            return started;
        }
        // The words /usr/bin/top, -d, 1 become /usr/bin/x-terminal-emulator, -e, /usr/bin/top, -d,
        // 1.
        words.insert(words.begin(), {*terminal, "-e"});
    }
    started.words = std::move(words);
    return started;
}

}  // namespace

// Splits at colons, drops empty parts and keeps the order, on which NotForThisDesktop depends:
// "ubuntu::GNOME" gives ubuntu and GNOME. After the last part start lies one past the size, which
// ends the loop.
std::vector<std::string> DesktopNames(std::string_view currentDesktop) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= currentDesktop.size()) {
        std::size_t end = currentDesktop.find(':', start);
        if (end == std::string_view::npos) end = currentDesktop.size();
        if (end > start) names.emplace_back(currentDesktop.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

AutostartScan ScanAutostart(const std::vector<AutostartFile>& files,
                            const DesktopContext& context) {
    // The most important entry of each file name, in file-name order.
    std::map<std::string, const AutostartFile*> chosen;
    // emplace keeps the first file of a name, so files must come with the most important folder
    // first. The choice is made before any check: a hidden entry in front still keeps a later one
    // of the same name from being used, and that later one is not reported as skipped. The map
    // points into files, which must outlive the loop.
    for (const AutostartFile& file : files) chosen.emplace(file.name, &file);

    AutostartScan scan;
    for (const auto& [name, file] : chosen) {
        const std::string path = file->folder + "/" + file->name;
        // Only records the reason; each use must be followed by continue, or the entry would be
        // added as well.
        const auto skip = [&](std::string reason) {
            scan.skipped.push_back({path, std::move(reason)});
        };
        const std::optional<DesktopEntry> entry = DesktopEntry::Parse(file->text);
        if (!entry) {
            skip("it is no desktop entry");
            continue;
        }
        if (std::optional<std::string> reason = Reason(*entry, context)) {
            skip(std::move(*reason));
            continue;
        }
        Started started = WhatStarts(*entry, path, context);
        if (started.words.empty()) {
            skip(std::move(started.problem));
            continue;
        }
        if (std::optional<std::string> reason = SessionPart(*entry, file->user, started.program)) {
            skip(std::move(*reason));
            continue;
        }
        AutostartProgram found;
        found.name = OneLine(entry->Value("Name").value_or(""));
        // Without a usable Name the file name serves, so "mail.desktop" appears as "mail".
        if (found.name.empty() || !IsUtf8(found.name)) found.name = WithoutExtension(file->name);
        // Taken before the first word is erased, so that params holds only what follows it. For an
        // entry in a terminal the program is the terminal, and params begins with -e.
        found.program = started.words.front();
        found.directory = entry->Value("Path").value_or("");
        started.words.erase(started.words.begin());
        found.params = platform::JoinParams(started.words);
        if (HasLineBreakOrNul(found.program) || HasLineBreakOrNul(found.params) ||
            HasLineBreakOrNul(found.directory)) {
            skip("its Exec or Path holds a line break, which a launch list cannot hold");
            continue;
        }
        found.file = path;
        found.userEntry = file->user;
        found.entryName = file->name;
        scan.programs.push_back(std::move(found));
    }
    return scan;
}

// Moves programs that the list already starts to skipped and keeps the others in their order.
// Program and params must both match exactly.
void PassOverListed(AutostartScan& scan, const std::vector<ListedProgram>& listed) {
    // The newline between the two parts keeps "a" with "b c" apart from "a b" with "c";
    // ScanAutostart lets no program or params with a line break through. When two sections start
    // the same command, the first one is named in the reason.
    std::unordered_map<std::string, std::string> sections;  // program and params: a section
    for (const ListedProgram& program : listed) {
        sections.emplace(program.program + '\n' + program.params, program.section);
    }
    std::vector<AutostartProgram> kept;
    for (AutostartProgram& program : scan.programs) {
        const auto found = sections.find(program.program + '\n' + program.params);
        if (found == sections.end()) {
            kept.push_back(std::move(program));
            continue;
        }
        scan.skipped.push_back(
            {program.file, "the list starts it already, as the section [" + found->second + "]"});
    }
    scan.programs = std::move(kept);
}

// Returns one name for each given name, in the same order, so the caller can pair them by index.
std::vector<std::string> SectionNamesFor(const std::vector<std::string>& names,
                                         const std::vector<std::string>& taken) {
    // Names compared as the list compares them, and per name the number to try next, so that
    // a thousand entries of one name take no longer than a thousand names.
    std::unordered_set<std::string> used;
    for (const std::string& name : taken) used.insert(SectionKey(name));
    // The list keeps its own settings in this section, so a program called "config" becomes
    // "config 2".
    used.insert(SectionKey(list_format::kConfig));
    std::unordered_map<std::string, int> nextNumber;

    std::vector<std::string> result;
    for (const std::string& given : names) {
        std::string name;
        // Brackets would disturb the [header] and a comma would split the name in the list's order
        // line, so "Mail [work],new" becomes "Mail (work) new".
        for (const char c : OneLine(given))
            name += c == ',' ? ' ' : c == '[' ? '(' : c == ']' ? ')' : c;
        // Trimmed only after the replacements, since these can leave blanks at the ends: "Mail,"
        // becomes "Mail " and then "Mail".
        name = std::string(TrimProfileBlanks(name));
        if (name.empty()) name = "Program";
        std::string unique = name;
        if (used.count(SectionKey(unique)) != 0) {
            // The number is a reference into the map, so counting goes on where the last entry of
            // this name stopped. "Mail" three times gives "Mail", "Mail 2", "Mail 3"; if the list
            // already has "Mail 2", the second becomes "Mail 3".
            int& number = nextNumber.try_emplace(SectionKey(name), 2).first->second;
            do {
                unique = name + " " + std::to_string(number++);
            } while (used.count(SectionKey(unique)) != 0);
        }
        // Entered at once, so that later names in the same call avoid this one too.
        used.insert(SectionKey(unique));
        result.push_back(std::move(unique));
    }
    return result;
}

}  // namespace zorvi::autostart
