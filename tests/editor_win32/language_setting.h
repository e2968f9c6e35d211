#pragma once
// The machine-wide setting "Language file" for one test; the old state comes back afterwards.

#include <windows.h>

#include <string>

namespace zorvi::test {

class LanguageSetting {
public:
    explicit LanguageSetting(const std::string& path);
    ~LanguageSetting();
    LanguageSetting(const LanguageSetting&) = delete;
    LanguageSetting& operator=(const LanguageSetting&) = delete;

private:
    void Set(const std::string& value);

    HKEY key_ = nullptr;
    bool hadValue_ = false;
    std::string old_;
};

// The German language file of the examples, as Windows programs name it.
std::string GermanLanguageFile();

}  // namespace zorvi::test
