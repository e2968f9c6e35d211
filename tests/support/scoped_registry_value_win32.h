#pragma once
// One registry value changed for the life of the object (Windows tests only): what was there
// before, the value with its type or no value, and no key at all, comes back afterwards.

#include <windows.h>

#include <optional>
#include <string>

namespace zorvi::test {

class ScopedRegistryValue {
public:
    // Remembers the value name of root\keyPath as it stands; the empty name is the key's default
    // value. Changes nothing yet.
    ScopedRegistryValue(HKEY root, std::string keyPath, std::string name);
    ~ScopedRegistryValue();
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

    // Sets the value as a string (REG_SZ), creating the key when needed. False when it cannot.
    bool Set(const std::string& text);
    // Sets the value with any type and bytes, as another program might have left it.
    bool SetRaw(DWORD type, const void* data, DWORD size);

private:
    struct Stored {
        DWORD type = REG_NONE;
        std::string bytes;
    };

    HKEY root_;
    std::string keyPath_;
    std::string name_;
    bool keyExisted_ = false;
    std::optional<Stored> old_;
};

}  // namespace zorvi::test
