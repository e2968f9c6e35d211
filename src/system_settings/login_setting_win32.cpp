#include "system_settings/login_setting.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "autostart/login_entry.h"
#include "platform/file_system_style.h"
#include "platform/system_error_text_win32.h"
#include "system_settings/run_key_win32.h"

namespace zorvi::system_settings {
namespace {

constexpr std::string_view kNamePrefix = "Zorvi: ";

std::string Place(const std::string& name) {
    return std::string("HKEY_CURRENT_USER\\") + kRunKey + "\\" + name;
}

// The next word of a command: in quotation marks (which no Windows file name holds), or up to a
// blank. quoted says which it was.
std::string_view TakeCommandWord(std::string_view& rest, bool& quoted) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    quoted = !rest.empty() && rest.front() == '"';
    std::size_t end = 0;
    std::string_view word;
    if (quoted) {
        end = rest.find('"', 1);
        if (end == std::string_view::npos) return {};
        word = rest.substr(1, end - 1);
        ++end;
    } else {
        end = std::min(rest.find(' '), rest.size());
        word = rest.substr(0, end);
    }
    rest.remove_prefix(end);
    return word;
}

// The list that a command of ours runs: "launcher" [--keep-record] [--log FILE] [--syslog] "list".
std::optional<std::string> ListOfCommand(std::string_view command) {
    bool quoted = false;
    if (!autostart::IsWindowsLauncher(TakeCommandWord(command, quoted)) || !quoted) {
        return std::nullopt;
    }
    std::string_view word = TakeCommandWord(command, quoted);
    while (!quoted && (word == "--keep-record" || word == "--log" || word == "--syslog")) {
        if (word == "--log") TakeCommandWord(command, quoted);
        word = TakeCommandWord(command, quoted);
    }
    if (!quoted || word.empty() || command.find_first_not_of(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(word);
}

// Options bare, paths in quotation marks.
std::string CommandWord(const std::string& word) {
    return word.rfind("--", 0) == 0 ? word : "\"" + word + "\"";
}

class RunKey {
public:
    explicit RunKey(REGSAM access) {
        status_ = RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, access, nullptr, &key_,
                                  nullptr);
    }
    ~RunKey() {
        if (status_ == ERROR_SUCCESS) RegCloseKey(key_);
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;

    LONG Status() const { return status_; }

    // Our own values are REG_SZ: a command is read as it stands, never expanded.
    std::vector<RunValue> Values() const {
        return status_ == ERROR_SUCCESS ? RunValues(key_) : std::vector<RunValue>{};
    }
    LONG Set(const std::string& name, const std::string& data) {
        return RegSetValueExA(key_, name.c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(data.c_str()),
                              static_cast<DWORD>(data.size() + 1));
    }
    LONG Delete(const std::string& name) { return RegDeleteValueA(key_, name.c_str()); }

private:
    HKEY key_ = nullptr;
    LONG status_ = ERROR_SUCCESS;
};

std::optional<std::string> ListOfValue(const RunValue& value) {
    if (value.name.rfind(kNamePrefix, 0) != 0) return std::nullopt;
    return ListOfCommand(value.command);
}

// Values made before lists were stored canonical may hold another spelling of the same list.
bool RunsList(const std::string& list, const std::string& canonicalList) {
    return platform::SamePath(list, canonicalList) ||
           platform::SamePath(platform::CanonicalPath(list), canonicalList);
}

}  // namespace

std::vector<LoginEntry> LoginEntries() {
    std::vector<LoginEntry> entries;
    const RunKey key(KEY_READ);
    for (const RunValue& value : key.Values()) {
        if (auto list = ListOfValue(value)) entries.push_back({*list, Place(value.name)});
    }
    return entries;
}

LoginChange AddLoginEntry(const std::string& launcherPath, const std::string& listPath,
                          const LoginLogging& logging) {
    LoginChange change;
    const std::string list = platform::CanonicalPath(listPath);
    RunKey key(KEY_READ | KEY_SET_VALUE);
    if (key.Status() != ERROR_SUCCESS) {
        change.error = "the Run key cannot be opened (" +
                       platform::SystemErrorText(static_cast<DWORD>(key.Status())) + ")";
        return change;
    }
    const std::vector<RunValue> values = key.Values();
    std::vector<std::string> same;
    for (const RunValue& value : values) {
        const std::optional<std::string> runs = ListOfValue(value);
        if (runs && RunsList(*runs, list)) same.push_back(value.name);
    }
    // The list's value keeps its name when it has today's form; one named as older versions named
    // them ("Zorvi: login.zrv") gets today's name, which tells the folder.
    const std::string plainName = autostart::LoginEntryName(list);
    std::string name;
    for (const std::string& held : same) {
        if (name.empty() && platform::SamePath(held.substr(0, plainName.size()), plainName))
            name = held;
    }
    // A name that another value holds is left alone.
    for (int number = 1; name.empty(); ++number) {
        const std::string candidate = autostart::LoginEntryName(list, number);
        bool taken = false;
        for (const RunValue& value : values)
            taken = taken || platform::SamePath(value.name, candidate);
        if (!taken) name = candidate;
    }
    std::string command = "\"" + launcherPath + "\"";
    for (const std::string& argument : autostart::LoginArguments(list, logging)) {
        command += " " + CommandWord(argument);
    }
    if (const LONG status = key.Set(name, command); status != ERROR_SUCCESS) {
        change.error = "the value " + name + " cannot be written (" +
                       platform::SystemErrorText(static_cast<DWORD>(status)) + ")";
        return change;
    }
    // Values of the same list under other spellings or names would run it twice at every login.
    for (const std::string& held : same) {
        if (held != name) key.Delete(held);
    }
    change.done = true;
    change.place = Place(name);
    change.list = list;
    return change;
}

LoginChange RemoveLoginEntry(const std::string& listPath) {
    LoginChange change;
    const std::string canonical = platform::CanonicalPath(listPath);
    RunKey key(KEY_READ | KEY_SET_VALUE);
    for (const RunValue& value : key.Values()) {
        const std::optional<std::string> list = ListOfValue(value);
        if (!list || !RunsList(*list, canonical)) continue;
        if (const LONG status = key.Delete(value.name); status != ERROR_SUCCESS) {
            change.error = Place(value.name) + " cannot be removed (" +
                           platform::SystemErrorText(static_cast<DWORD>(status)) + ")";
            return change;
        }
        change.done = true;
        change.place = Place(value.name);
    }
    if (!change.done) change.error = "no login entry runs " + listPath;
    return change;
}

}  // namespace zorvi::system_settings
