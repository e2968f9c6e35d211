#pragma once
// What the launcher's command line asks for: run a list, check it, or tell its usage or version.
// Each system's conventions: POSIX programs get their arguments one by one; a Windows program gets
// one raw text, in which a path may hold blanks without quotation marks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zorvi/version.h"

namespace zorvi::launcher {

struct LauncherCommand {
    enum class Action {
        Run,
        Check,
        Help,
        Version,
        Refuse,
        LoginAdd,
        LoginRemove,
        LoginList,
        ImportAutostart,
        Timeline,  // the picture of a run's record: list is the record
    };
    Action action = Action::Run;
    // The list as named (a path, or a file name in the current folder). Every action but Help,
    // Version, Refuse and LoginList.
    std::string list;
    // How many words the list's name was made of (POSIX: arguments joined by one blank).
    std::size_t listWords = 0;
    std::optional<std::string> logFile;     // --log FILE
    bool systemLog = false;                 // --syslog
    std::optional<std::string> recordFile;  // --record FILE
    bool keepRecord = false;                // --keep-record
    std::optional<std::string> outputFile;  // --timeline's -o FILE
    std::string refusal;                    // Refuse: what is wrong with the command line
};

// POSIX: the arguments after the program's name. Options come first and "--" ends them; the
// arguments that follow are the list's name, joined by one blank, so that a path with blanks may
// be given without quotes.
LauncherCommand ParsePosixArguments(const std::vector<std::string>& arguments);

// Windows: the command-line text after the program's name. "/?" asks for the usage. Options come
// first, each a word up to a blank, a file name after --log quoted when it holds blanks; the rest
// of the text is the list's path, blanks included, and one pair of quotation marks around all of it
// is dropped (no Windows file name can hold one).
LauncherCommand ParseWindowsTail(std::string_view tail);

enum class CommandLineStyle { Posix, Windows };

// "Zorvi <version>", as --version and the log name the program.
inline constexpr std::string_view kProgramAndVersion = "Zorvi " ZORVI_VERSION_TEXT;

// The usage text for --help, in the conventions of the system.
std::string HelpText(CommandLineStyle style);

// kProgramAndVersion and a line end, for --version.
std::string VersionText();

}  // namespace zorvi::launcher
