// libFuzzer target for the INI parser: any bytes must parse without a crash, come back out byte
// for byte when nothing was written, and give back what was written after a save and a new parse.
// Removing a repeated key or section over and over must leave none of it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "profile/profile_document.h"
#include "profile/profile_int.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    zorvi::ProfileDocument document;
    document.Parse(text);
    Check(document.Serialize() == text);

    // Names taken from the input itself, so lookups hit what the parser found.
    const std::string_view view(text);
    const std::string_view first = view.substr(0, view.find_first_of("\n=]"));
    const std::string_view probe = zorvi::TrimProfileBlanks(first.substr(first.find('[') + 1));
    if (auto value = document.Find(probe, probe)) (void)zorvi::ParseProfileInt(*value);
    document.Find("config", "order");
    document.RemoveKey(probe, "program");
    if (size % 3 == 0) document.RemoveSection(probe);
    if (size % 5 == 0) {
        // Every copy of a repeated key, then of a repeated section, one removal at a time.
        while (document.RemoveKey(probe, probe)) {
        }
        Check(!document.Find(probe, probe));
        while (document.RemoveSection(probe)) {
        }
        Check(!document.HasSection(probe));
    }

    document.Set("config", "order", "A,B");
    document.Set("A", "program", "C:\\x y.exe");
    document.Set("", "preamble", "p");
    const std::string saved = document.Serialize();

    zorvi::ProfileDocument reread;
    reread.Parse(saved);
    Check(reread.Find("config", "order") == std::string_view("A,B"));
    Check(reread.Find("a", "PROGRAM") == std::string_view("C:\\x y.exe"));
    Check(reread.Serialize() == saved);
    return 0;
}
