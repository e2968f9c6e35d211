#include "autostart/login_entry.h"

#include "autostart/desktop_entry.h"

namespace zorvi::autostart {
namespace {

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view StemOf(std::string_view path) {
    const std::string_view name = FileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::string LoginEntryText(std::string_view launcherPath, std::string_view listPath) {
    const std::string name(FileNameOf(listPath));
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + EscapeValue("Zorvi: " + name) + "\n";
    text += "Comment=" +
            EscapeValue("Starts the programs of the launch list " + std::string(listPath) +
                        " one after another") +
            "\n";
    text += "Exec=" + EscapeValue(ExecArgument(launcherPath) + " " + ExecArgument(listPath)) + "\n";
    text += "Terminal=false\n";
    text += "X-GNOME-Autostart-enabled=true\n";
    text += std::string(kListKey) + "=" + EscapeValue(listPath) + "\n";
    return text;
}

std::optional<std::string> ListOfLoginEntry(std::string_view entryText) {
    const std::optional<DesktopEntry> entry = DesktopEntry::Parse(entryText);
    if (!entry) return std::nullopt;
    std::optional<std::string> list = entry->Value(kListKey);
    if (list && list->empty()) return std::nullopt;
    return list;
}

std::string LoginEntryFileName(std::string_view listPath, int same) {
    std::string name = "zorvi-";
    for (const char c : StemOf(listPath)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (same > 1) name += "-" + std::to_string(same);
    return name + ".desktop";
}

}  // namespace zorvi::autostart
