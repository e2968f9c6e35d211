#include "list_format/list_words.h"

#include <cstddef>

namespace zorvi::list_format {
namespace {

template <typename Value>
struct Word {
    std::string_view word;
    Value value;
};

// Each table begins with its default.
constexpr Word<platform::WindowState> kWindowWords[] = {
    {"norm", platform::WindowState::Normal},
    {"max", platform::WindowState::Maximized},
    {"min", platform::WindowState::Minimized},
    {"hide", platform::WindowState::Hidden},
};

constexpr Word<platform::Priority> kPriorityWords[] = {
    {"norm", platform::Priority::Normal},
    {"idle", platform::Priority::Idle},
    {"high", platform::Priority::High},
    {"real", platform::Priority::Realtime},
};

constexpr Word<platform::ProgramWait> kWaitWords[] = {
    {"none", platform::ProgramWait::None},
    {"window", platform::ProgramWait::Window},
    {"exit", platform::ProgramWait::Exit},
};

// A word that is not in the table counts as the table's first, the default.
template <typename Value, std::size_t Count>
Value ValueOf(const Word<Value> (&table)[Count], std::string_view word) {
    for (const Word<Value>& entry : table) {
        if (entry.word == word) return entry.value;
    }
    return table[0].value;
}

template <typename Value, std::size_t Count>
std::string_view WordOf(const Word<Value> (&table)[Count], Value value) {
    for (const Word<Value>& entry : table) {
        if (entry.value == value) return entry.word;
    }
    return table[0].word;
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

platform::ProgramWait ProgramWaitFor(std::string_view waitWord) {
    return ValueOf(kWaitWords, waitWord);
}

std::string_view WaitWordFor(platform::ProgramWait wait) { return WordOf(kWaitWords, wait); }

}  // namespace zorvi::list_format
