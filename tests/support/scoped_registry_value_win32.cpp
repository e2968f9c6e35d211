/*
 * Saves one registry value on construction and puts it back on destruction. The constructor notes
 * whether the key could be opened and keeps the value's type and raw bytes; Set and SetRaw then
 * write over it. The destructor sends saved bytes back through SetRaw, or else deletes the value,
 * and the key too if it was not there before. Two objects for the same value must end in reverse
 * order of their making, as scopes do.
 */
#include "support/scoped_registry_value_win32.h"

#include <utility>

namespace zorvi::test {
namespace {

// The value's type and bytes; none when the value is not there.
std::optional<std::pair<DWORD, std::string>> ReadRaw(HKEY key, const std::string& name) {
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer this call only reports the size; the second call fetches the bytes.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                         &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The second call sets size to the bytes it really delivered.
    bytes.resize(size);
    return std::make_pair(type, std::move(bytes));
}

}  // namespace

ScopedRegistryValue::ScopedRegistryValue(HKEY root, std::string keyPath, std::string name)
    : root_(root), keyPath_(std::move(keyPath)), name_(std::move(name)) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, keyPath_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    keyExisted_ = true;
    if (auto raw = ReadRaw(key, name_)) old_ = Stored{raw->first, std::move(raw->second)};
    RegCloseKey(key);
}

ScopedRegistryValue::~ScopedRegistryValue() {
    if (old_) {
        SetRaw(old_->type, old_->bytes.data(), static_cast<DWORD>(old_->bytes.size()));
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, keyPath_.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, name_.c_str());
        RegCloseKey(key);
    }
    // Fails, as it should, when something else has put subkeys under it meanwhile.
    if (!keyExisted_) RegDeleteKeyA(root_, keyPath_.c_str());
}

bool ScopedRegistryValue::Set(const std::string& text) {
    // REG_SZ data counts its closing null, so "abc" is stored as 4 bytes.
    return SetRaw(REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

bool ScopedRegistryValue::SetRaw(DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root_, keyPath_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const bool set = RegSetValueExA(key, name_.c_str(), 0, type, static_cast<const BYTE*>(data),
                                    size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return set;
}

}  // namespace zorvi::test
