// A route to the outside from the kernel's routing tables, for machines without NetworkManager.
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine_readiness.h"

namespace zorvi::platform {
namespace {

// <linux/route.h> and <linux/ipv6_route.h>, <linux/if.h>.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;
constexpr unsigned long kInterfaceUp = 0x1;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool Hex(std::string_view text, unsigned long& value) {
    if (text.starts_with("0x")) text.remove_prefix(2);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// An interface is up when the kernel says so; tun and ppp devices say "unknown" and show it in
// their flags instead. One whose state cannot be read is not counted.
bool InterfaceUp(const std::string& sysNetFolder, const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return false;
    }
    const std::string folder = sysNetFolder + "/" + name;
    const std::string state = FirstLine(folder + "/operstate");
    if (state == "up") return true;
    unsigned long flags = 0;
    return state == "unknown" && Hex(FirstLine(folder + "/flags"), flags) &&
           (flags & kInterfaceUp) != 0;
}

bool UsableDefault(const std::string& destination, const std::string& flagsText,
                   const std::string& interface, const std::string& sysNetFolder) {
    unsigned long flags = 0;
    if (destination.find_first_not_of('0') != std::string::npos) return false;
    if (!Hex(flagsText, flags) || (flags & kRouteUp) == 0 || (flags & kRouteReject) != 0) {
        return false;
    }
    return interface != "lo" && InterfaceUp(sysNetFolder, interface);
}

enum class Table { Missing, WithoutDefault, WithDefault };

// net/route: "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", a header line first.
Table Ipv4Default(const std::string& path, const std::string& sysNetFolder) {
    std::ifstream file(path);
    if (!file) return Table::Missing;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        const std::vector<std::string> words = Words(line);
        if (words.size() < 8 || words[1].size() != 8 || words[7] != "00000000") continue;
        if (UsableDefault(words[1], words[3], words[0], sysNetFolder)) return Table::WithDefault;
    }
    return Table::WithoutDefault;
}

// net/ipv6_route: "destination prefix-length source prefix-length next-hop metric refcount use
// flags interface", no header.
Table Ipv6Default(const std::string& path, const std::string& sysNetFolder) {
    std::ifstream file(path);
    if (!file) return Table::Missing;
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.size() < 10 || words[0].size() != 32 || words[1] != "00") continue;
        if (UsableDefault(words[0], words[8], words[9], sysNetFolder)) return Table::WithDefault;
    }
    return Table::WithoutDefault;
}

}  // namespace

// Without either table the kernel has not said anything (no /proc, or a kernel without IP):
// nothing here can tell.
Readiness DefaultRouteIn(const std::string& procFolder, const std::string& sysNetFolder) {
    const Table ipv4 = Ipv4Default(procFolder + "/net/route", sysNetFolder);
    const Table ipv6 = Ipv6Default(procFolder + "/net/ipv6_route", sysNetFolder);
    if (ipv4 == Table::WithDefault || ipv6 == Table::WithDefault) return Readiness::Ready;
    if (ipv4 == Table::Missing && ipv6 == Table::Missing) return Readiness::CannotTell;
    return Readiness::NotYet;
}

}  // namespace zorvi::platform
