/*
 * Lists the text values of an open registry key by counting an index up until the enumeration call
 * fails. The caller opens the key and closes it; nothing here does.
 */
#include "system_settings/run_key_win32.h"

#include <utility>

namespace zorvi::system_settings {

std::vector<RunValue> RunValues(HKEY key) {
    std::vector<RunValue> values;
    for (DWORD index = 0;; ++index) {
        // The longest name that the registry allows, and its null character.
        char name[16384];
        DWORD nameSize = sizeof name;
        DWORD type = 0;
        DWORD dataSize = 0;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, nullptr, &dataSize) !=
            ERROR_SUCCESS) {
            break;
        }
        if (type != REG_SZ && type != REG_EXPAND_SZ) continue;
        std::string data(dataSize, '\0');
        // The call above replaced nameSize with the length of the name, so the full buffer size is
        // set again. dataSize keeps the length it found and now tells how much room data has.
        nameSize = sizeof name;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type,
                          reinterpret_cast<BYTE*>(data.data()), &dataSize) != ERROR_SUCCESS) {
            continue;
        }
        data.resize(dataSize);
        while (!data.empty() && data.back() == '\0') data.pop_back();
        values.push_back({name, std::move(data), type == REG_EXPAND_SZ});
    }
    return values;
}

}  // namespace zorvi::system_settings
