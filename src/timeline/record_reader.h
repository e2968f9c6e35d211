#pragma once
// A run's record (--record) read back: one flat JSON object a line. Lines that are no such object
// (the cut last line of a launcher that was killed) are passed over, and so are values a reader of
// this version does not use (objects, arrays, null).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::timeline {

struct RecordEvent {
    double t = 0;  // seconds since the run began
    std::string event;
    std::map<std::string, std::string> texts;
    std::map<std::string, double> numbers;  // true and false as 1 and 0

    std::string Text(const std::string& name) const;
    std::optional<double> Number(const std::string& name) const;
};

std::vector<RecordEvent> ReadRecord(std::string_view text);
// One line; none when it is no object with a time and an event.
std::optional<RecordEvent> ReadRecordLine(std::string_view line);

}  // namespace zorvi::timeline
