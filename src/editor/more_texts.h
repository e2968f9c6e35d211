#pragma once
// The texts of the More... dialog that a language file replaces: its caption, the titles of its
// groups, the captions of the words (English from the word tables) and the timeout's caption.

#include <string>
#include <vector>

namespace zorvi::editor {

struct TMoreTexts {
    TMoreTexts();

    std::string Caption = "More settings";
    std::string StartWhenTitle;
    std::vector<std::string> StartWhenWords;  // in the order of list_format::StartWhenWords()
    std::string TimeoutCaption = "Wait for these at most (ms):";
    std::string TimeoutHint =
        "How long to wait for the words above, in milliseconds; then the section starts anyway. "
        "0 means 60,000";
    std::string OnlyIfTitle;
    std::vector<std::string> OnlyIfWords;  // in the order of list_format::OnlyIfWords()
};

}  // namespace zorvi::editor
