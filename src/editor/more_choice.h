#pragma once
// The dialog of an entry's More... button: what must hold before the entry starts (start_when),
// how long that is waited for at most (start_timeout), and what must hold for the entry to start
// at all (only_if). A tick per word, and beside a word that takes a name or path its field.

#include <string>
#include <vector>

#include "list_format/condition_words.h"

namespace zorvi::editor {

struct TConditionTick {
    list_format::ConditionWord Word = list_format::ConditionWord::Unknown;
    std::string Caption;  // "&" marks its access key
    bool TakesArgument = false;
    bool Ticked = false;
    std::string Argument;  // the name or path; its field is enabled while the word is ticked
};

struct TMoreChoice {
    std::string Caption;
    std::string StartWhenTitle;
    std::vector<TConditionTick> StartWhen;
    std::string TimeoutCaption;
    std::string TimeoutHint;
    std::string Timeout;  // the text of the field, the number grouped as the panel groups it
    std::string OnlyIfTitle;
    std::vector<TConditionTick> OnlyIf;
    std::string OkCaption = "OK";
    std::string CancelCaption = "Cancel";
};

}  // namespace zorvi::editor
