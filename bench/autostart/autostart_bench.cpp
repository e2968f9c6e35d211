// The autostart import's speed, each figure measured beside its reference in the same run:
//   names    section names for 1,000 and 4,000 entries that share one Name, against as many
//            entries whose names all differ (must grow with the count, not with its square);
//   entry    one entry of 100,000 keys (1.2 MB) read for an import and for a login entry's list,
//            against ten entries of 10,000 keys each (must grow with the size, not its square).
// Each time is the best of several rounds, so that a busy machine disturbs the ratios less.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "autostart/autostart_import.h"
#include "autostart/login_entry.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace zorvi::autostart;

double BestSeconds(int rounds, const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void Report(const char* what, double ours, double reference, const char* referenceName,
            double target) {
    const double ratio = ours / reference;
    std::printf("%-44s %9.3f ms  %-30s %9.3f ms  ratio %6.2fx  (target <= %.2fx) %s\n", what,
                ours * 1e3, referenceName, reference * 1e3, ratio, target,
                ratio <= target ? "ok" : "OVER");
}

std::vector<std::string> Names(int count, bool same) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(same ? "Mail" : "Mail " + std::to_string(i));
    return names;
}

void BenchNames() {
    const auto time = [](int count, bool same) {
        const std::vector<std::string> names = Names(count, same);
        const std::vector<std::string> taken = {"Backup", "Notes"};
        return BestSeconds(3, [&] { SectionNamesFor(names, taken); });
    };
    const double same1000 = time(1000, true);
    const double same4000 = time(4000, true);
    const double different1000 = time(1000, false);
    Report("names: 1,000 sharing one Name", same1000, different1000, "1,000 different names", 3.0);
    Report("names: 4,000 sharing one Name", same4000, 4 * same1000, "4 x 1,000 sharing one Name",
           1.5);
}

std::string BigEntry(int keys) {
    std::string text = "[Desktop Entry]\nType=Application\nName=Big\nExec=/bin/true\n";
    for (int i = 0; i < keys; ++i) text += "K" + std::to_string(i) + "=value\n";
    return text;
}

void BenchBigEntry() {
    DesktopContext context;
    context.findProgram = [](std::string_view name) -> std::optional<std::string> {
        return std::string(name);
    };
    const auto time = [&](int keys, int times, bool forImport) {
        const std::string text = BigEntry(keys);
        const std::vector<AutostartFile> files = {{"/etc/xdg/autostart", "big.desktop", text}};
        return BestSeconds(7, [&] {
            for (int i = 0; i < times; ++i) {
                if (forImport) {
                    ScanAutostart(files, context);
                } else {
                    ListOfLoginEntry(text);
                }
            }
        });
    };
    std::printf("entry: %zu bytes\n", BigEntry(100000).size());
    Report("entry: 100,000 keys read for an import", time(100000, 1, true), time(10000, 10, true),
           "10 entries of 10,000 keys", 2.0);
    Report("entry: 100,000 keys read for --login list", time(100000, 1, false),
           time(10000, 10, false), "10 entries of 10,000 keys", 2.0);
}

}  // namespace

int main() {
    BenchNames();
    BenchBigEntry();
    return 0;
}
