#pragma once
// Text settings that hold for every user of the computer, kept where the system keeps such things.
//
// Windows: values of the registry key HKEY_LOCAL_MACHINE\Software\<program>, read with read
// access only. Elsewhere: the INI file <dir>/<program>/<program>.conf (the program's name in small
// letters) in the first of the system-wide configuration folders ($XDG_CONFIG_DIRS, else /etc/xdg)
// that holds the value, section [<program>]; the variable <PROGRAM>_SETTINGS_FILE, when set,
// names that file instead (for tests and for a second installation).

#include <string>

namespace zorvi::system_settings {

struct SettingRead {
    enum class Status {
        Absent,     // no key, file or value: the setting reads as the empty text
        Found,      // value holds the setting
        WrongType,  // the value exists but holds no text (Windows registry only)
    };
    Status status = Status::Absent;
    std::string value;
};

SettingRead ReadMachineSetting(const std::string& program, const std::string& name);

enum class SettingWrite {
    Written,
    NoAccess,  // the key or file cannot be created or opened for writing by this user
    Failed,    // it could be opened, but the value could not be written
};

// Creates the key or file when it is missing.
SettingWrite WriteMachineSetting(const std::string& program, const std::string& name,
                                 const std::string& value);

}  // namespace zorvi::system_settings
