/*
 * Converts between a list's words for window, priority and wait and the platform's values, in both
 * directions through the word's place in its schema row. The field passed to the templates picks
 * the row.
 */
#include "list_format/list_words.h"

#include "list_format/entry_schema.h"

namespace zorvi::list_format {
namespace {

// The rows' words are in the order of the values they stand for.
template <typename Value>
Value ValueOf(std::string ListEntry::*field, std::string_view word) {
    // The cast holds only while the enumerators count from 0 in the order of the row's words;
    // reordering either side alone would change what a list's word means.
    return static_cast<Value>(WordIndex(RowOf(field), word));
}

template <typename Value>
std::string_view WordOf(std::string ListEntry::*field, Value value) {
    return WordAt(RowOf(field), static_cast<std::size_t>(value));
}

}  // namespace

platform::WindowState WindowStateFor(std::string_view windowWord) {
    return ValueOf<platform::WindowState>(&ListEntry::Window, windowWord);
}

platform::Priority PriorityFor(std::string_view priorityWord) {
    return ValueOf<platform::Priority>(&ListEntry::Priority, priorityWord);
}

platform::ProgramWait ProgramWaitFor(std::string_view waitWord) {
    return ValueOf<platform::ProgramWait>(&ListEntry::Wait, waitWord);
}

std::string_view WindowWordFor(platform::WindowState state) {
    return WordOf(&ListEntry::Window, state);
}

std::string_view PriorityWordFor(platform::Priority priority) {
    return WordOf(&ListEntry::Priority, priority);
}

std::string_view WaitWordFor(platform::ProgramWait wait) { return WordOf(&ListEntry::Wait, wait); }

}  // namespace zorvi::list_format
