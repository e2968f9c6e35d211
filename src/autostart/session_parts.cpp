/*
 * Decides whether an autostart entry belongs to the desktop session, and says why in words for the
 * user. SessionPart asks the entry's own keys first and the program's name last, and the first
 * match supplies the reason. No result means that no rule matched.
 */
#include "autostart/session_parts.h"

namespace zorvi::autostart {
namespace {

std::string BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The programs of the session itself that no user's list should start, or turn off: without the
// accessibility bus a screen reader has nothing to read at the next login.
std::optional<std::string> SessionService(std::string_view program) {
    // Only the file name counts, in exact letter case, so the folder a distribution installs these
    // programs in does not matter.
    const std::string name = BaseName(program);
    // rfind with position 0 can match only at the start, which makes it a prefix test: "gsd-power"
    // passes, "my-gsd-power" does not.
    const auto startsWith = [&](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
    if (name == "at-spi-bus-launcher" || name == "at-spi2-registryd" || name == "orca") {
        return "the accessibility service, which screen readers need";
    }
    if (name == "gnome-settings-daemon" || startsWith("gsd-") || name == "xfsettingsd" ||
        name == "mate-settings-daemon" || name == "cinnamon-settings-daemon" ||
        startsWith("csd-") || name == "lxsettings-daemon" || name == "xsettingsd") {
        return "the desktop's settings service";
    }
    if (name == "xdg-user-dirs-update" || name == "xdg-user-dirs-gtk-update") {
        return "the update of the user folders";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SessionPart(const DesktopEntry& entry, bool userEntry,
                                       std::string_view program) {
    const auto because = [](const std::string& why) {
        return "it is part of the desktop session (" + why + "), so it stays with the desktop";
    };
    // A missing or empty phase says nothing, and "Applications" is the users' own phase; such
    // entries still go through the tests below.
    if (const std::optional<std::string> phase = entry.Value("X-GNOME-Autostart-Phase");
        phase && !phase->empty() && *phase != "Applications") {
        return because("X-GNOME-Autostart-Phase=" + *phase);
    }
    // An optional without a value equals neither text, so *phase is read only when the key is
    // there.
    if (const std::optional<std::string> phase = entry.Value("X-KDE-autostart-phase");
        phase == "0" || phase == "1") {
        return because("X-KDE-autostart-phase=" + *phase);
    }
    // In a user's own entry NoDisplay is no sign of a session part, so userEntry skips this test.
    if (!userEntry && entry.Boolean("NoDisplay", false)) {
        return because("a system entry with NoDisplay=true");
    }
    if (const std::optional<std::string> service = SessionService(program))
        return because(*service);
    return std::nullopt;
}

}  // namespace zorvi::autostart
