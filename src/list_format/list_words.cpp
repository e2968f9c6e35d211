#include "list_format/list_words.h"

#include <cstddef>

namespace zorvi::list_format {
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
Value ValueOf(const Word<Value> (&table)[Count], std::string_view word) {
    for (const Word<Value>& entry : table) {
        if (entry.word == word) return entry.value;
    }
    return Value::Normal;
}

template <typename Value, std::size_t Count>
std::string_view WordOf(const Word<Value> (&table)[Count], Value value) {
    for (const Word<Value>& entry : table) {
        if (entry.value == value) return entry.word;
    }
    return "norm";
}

}  // namespace

platform::WindowState WindowStateFor(std::string_view windowWord) {
    return ValueOf(kWindowWords, windowWord);
}

platform::Priority PriorityFor(std::string_view priorityWord) {
    return ValueOf(kPriorityWords, priorityWord);
}

std::string_view WindowWordFor(platform::WindowState state) { return WordOf(kWindowWords, state); }

std::string_view PriorityWordFor(platform::Priority priority) {
    return WordOf(kPriorityWords, priority);
}

}  // namespace zorvi::list_format
