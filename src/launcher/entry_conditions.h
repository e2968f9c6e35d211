#pragma once
// An entry's only_if: the words that must all hold for the entry to start (condition_words.h).
// A word the launcher does not know holds (a check names it), so that a list written for a later
// launcher still runs here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "list_format/condition_words.h"
#include "platform/desktop_session.h"
#include "platform/machine_facts.h"

namespace zorvi::launcher {

using list_format::Condition;
using list_format::ConditionWord;

// The words of only_if and of start_when, each read with its own table: a word of the other key
// is unknown here.
std::vector<Condition> ParseOnlyIf(std::string_view text);
std::vector<Condition> ParseStartWhen(std::string_view text);

// What the conditions ask of the machine; the launcher's is the system's, tests give their own.
class MachineFacts {
public:
    virtual ~MachineFacts() = default;
    virtual platform::PowerSource Power() = 0;
    virtual std::string MachineName() = 0;
    virtual bool IsMachineName(std::string_view name) = 0;
    virtual bool PathExists(const std::string& path) = 0;
    virtual bool ProgramFileRuns(const std::string& path) = 0;
};

// Why the entry does not start, as the user reads it after "skipped: " ("on battery"): the first
// condition that does not hold. None when all hold. Where the machine cannot tell (the power
// source unknown), the condition holds: an entry is not passed over on a guess.
std::optional<std::string> UnmetCondition(const std::vector<Condition>& conditions,
                                          MachineFacts& machine,
                                          const platform::DesktopSession& session,
                                          const std::string& program);

}  // namespace zorvi::launcher
