#include "autostart/autostart_import.h"

#include <algorithm>
#include <map>

#include "autostart/desktop_entry.h"
#include "autostart/login_entry.h"
#include "list_format/list_keys.h"
#include "platform/command_line.h"
#include "profile/ascii_case.h"
#include "profile/profile_document.h"

namespace zorvi::autostart {
namespace {

bool SharesADesktop(const std::vector<std::string>& listed, const std::vector<std::string>& ours) {
    return std::any_of(listed.begin(), listed.end(), [&](const std::string& name) {
        return std::find(ours.begin(), ours.end(), name) != ours.end();
    });
}

std::string WithoutExtension(const std::string& name) {
    constexpr std::string_view extension = ".desktop";
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        return name.substr(0, name.size() - extension.size());
    }
    return name;
}

// Why the entry does not start at login, or none when it does and holds a program.
std::optional<std::string> Reason(const DesktopEntry& entry, const DesktopContext& context) {
    if (entry.Value(kListKey)) return "it runs a launch list itself";
    if (entry.Value("Type").value_or("Application") != "Application") return "it is no application";
    if (entry.Boolean("Hidden", false)) return "it is hidden (Hidden=true)";
    if (!entry.Boolean("X-GNOME-Autostart-enabled", true)) {
        return "it is turned off (X-GNOME-Autostart-enabled=false)";
    }
    if (entry.Value("OnlyShowIn") &&
        !SharesADesktop(entry.List("OnlyShowIn"), context.currentDesktops)) {
        return "it is only for other desktops (OnlyShowIn)";
    }
    if (SharesADesktop(entry.List("NotShowIn"), context.currentDesktops)) {
        return "it is not for this desktop (NotShowIn)";
    }
    if (const std::optional<std::string> tryExec = entry.Value("TryExec");
        tryExec && !tryExec->empty() && !context.findProgram(*tryExec)) {
        return "its TryExec program " + *tryExec + " is not there";
    }
    return std::nullopt;
}

}  // namespace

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
    for (const AutostartFile& file : files) chosen.emplace(file.name, &file);

    AutostartScan scan;
    for (const auto& [name, file] : chosen) {
        const std::string path = file->folder + "/" + file->name;
        const std::optional<DesktopEntry> entry = DesktopEntry::Parse(file->text);
        if (!entry) {
            scan.skipped.push_back({path, "it is no desktop entry"});
            continue;
        }
        if (std::optional<std::string> reason = Reason(*entry, context)) {
            scan.skipped.push_back({path, std::move(*reason)});
            continue;
        }
        const std::optional<std::vector<std::string>> exec =
            SplitExec(entry->Value("Exec").value_or(""));
        if (!exec) {
            scan.skipped.push_back({path, "its Exec is empty"});
            continue;
        }
        const std::optional<std::string> program = context.findProgram(exec->front());
        if (!program) {
            scan.skipped.push_back({path, "its program " + exec->front() + " is not there"});
            continue;
        }
        AutostartProgram found;
        found.name = entry->Value("Name").value_or("");
        if (found.name.empty()) found.name = WithoutExtension(file->name);
        found.program = *program;
        found.directory = entry->Value("Path").value_or("");
        found.params =
            platform::JoinParams(std::vector<std::string>(exec->begin() + 1, exec->end()));
        found.file = path;
        found.userEntry = file->user;
        found.entryName = file->name;
        scan.programs.push_back(std::move(found));
    }
    return scan;
}

std::vector<std::string> SectionNamesFor(const std::vector<std::string>& names,
                                         std::vector<std::string> taken) {
    taken.emplace_back(list_format::kConfig);
    const auto isTaken = [&](const std::string& name) {
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& other) {
            return EqualIgnoringAsciiCase(TrimProfileBlanks(other), name);
        });
    };
    std::vector<std::string> result;
    for (const std::string& given : names) {
        std::string name;
        for (const char c : given) {
            name += c == ',' ? ' ' : c == '[' ? '(' : c == ']' ? ')' : c == '\n' ? ' ' : c;
        }
        name = std::string(TrimProfileBlanks(name));
        if (name.empty()) name = "Program";
        std::string unique = name;
        for (int number = 2; isTaken(unique); ++number)
            unique = name + " " + std::to_string(number);
        taken.push_back(unique);
        result.push_back(std::move(unique));
    }
    return result;
}

}  // namespace zorvi::autostart
