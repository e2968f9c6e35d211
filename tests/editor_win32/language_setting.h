#pragma once
// The machine-wide setting "Language file" for one test; the old state comes back afterwards.

#include <string>

#include "support/scoped_registry_value_win32.h"

namespace zorvi::test {

class LanguageSetting {
public:
    explicit LanguageSetting(const std::string& path) { value_.Set(path); }

private:
    ScopedRegistryValue value_{HKEY_LOCAL_MACHINE, "Software\\Zorvi", "Language file"};
};

// The German language file of the examples, as Windows programs name it.
std::string GermanLanguageFile();

}  // namespace zorvi::test
