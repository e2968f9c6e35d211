#include "launcher/list_values.h"

#include <algorithm>
#include <cstddef>

namespace zorvi::launcher {

std::vector<std::string> SplitOrder(std::string_view order) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = order.find(',', start);
        if (comma == std::string_view::npos) {
            entries.emplace_back(order.substr(start));
            return entries;
        }
        entries.emplace_back(order.substr(start, comma - start));
        start = comma + 1;
    }
}

std::int16_t HeldInField(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, 0, 32767));
}

bool IsOne8Bit(std::int32_t value) { return static_cast<std::int8_t>(value) == 1; }

namespace {

template <typename Value>
struct Word {
    std::string_view word;
    Value value;
};

constexpr Word<platform::WindowState> kWindowWords[] = {
    {"norm", platform::WindowState::Normal},
    {"max", platform::WindowState::Maximized},
    {"min", platform::WindowState::Minimized},
    {"hide", platform::WindowState::Hidden},
};

constexpr Word<platform::Priority> kPriorityWords[] = {
    {"idle", platform::Priority::Idle},
    {"norm", platform::Priority::Normal},
    {"high", platform::Priority::High},
    {"real", platform::Priority::Realtime},
};

template <typename Value, std::size_t Count>
Value Lookup(const Word<Value> (&table)[Count], std::string_view word) {
    for (const Word<Value>& entry : table) {
        if (entry.word == word) return entry.value;
    }
    return Value::Normal;
}

}  // namespace

platform::WindowState WindowStateFor(std::string_view windowWord) {
    return Lookup(kWindowWords, windowWord);
}

platform::Priority PriorityFor(std::string_view priorityWord) {
    return Lookup(kPriorityWords, priorityWord);
}

}  // namespace zorvi::launcher
