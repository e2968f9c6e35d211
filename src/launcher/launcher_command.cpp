/*
 * Turns a command line into a LauncherCommand and composes the usage and version texts. There are
 * two parsers, one for words already split and one for a Windows tail in a single string. Both
 * read options up to the first word that is none, take the rest as the list, and share the helpers
 * for flags and login verbs. What does not fit together is judged by LoginListProblem once the
 * whole line is read. Errors come back as a command whose action is Refuse, with the words for the
 * user.
 */
#include "launcher/launcher_command.h"

#include <utility>

#include "list_format/list_path.h"

namespace zorvi::launcher {
namespace {

using Action = LauncherCommand::Action;

// Starts from a fresh command, so nothing of the options read before the error remains in it.
LauncherCommand Refused(std::string why) {
    LauncherCommand command;
    command.action = Action::Refuse;
    command.refusal = std::move(why);
    return command;
}

// Options both systems share. Returns false for a word that is no option of the launcher.
bool TakeFlag(std::string_view word, LauncherCommand& command) {
    if (word == "-h" || word == "--help") {
        command.action = Action::Help;
    } else if (word == "--version") {
        // Takes the place of any action except a Help read earlier, so --help --version shows the
        // help and --check --version the version.
        if (command.action != Action::Help) command.action = Action::Version;
    } else if (word == "--check") {
        // Replaces only the plain run: --version --check still shows the version, and --login add
        // --check stays a login change.
        if (command.action == Action::Run) command.action = Action::Check;
    } else if (word == "--keep-record") {
        command.keepRecord = true;
    } else {
        return false;
    }
    return true;
}

// --login's word: add, remove or list.
bool TakeLoginVerb(std::string_view verb, LauncherCommand& command) {
    if (verb == "add") {
        command.action = Action::LoginAdd;
    } else if (verb == "remove") {
        command.action = Action::LoginRemove;
    } else if (verb == "list") {
        command.action = Action::LoginList;
    } else {
        // The command is left untouched; the callers turn this into a refusal with kLoginUsage.
        return false;
    }
    return true;
}

constexpr std::string_view kLoginUsage = "--login needs add LIST, remove LIST or list";

// What --login's action needs of the list.
std::optional<std::string> LoginListProblem(const LauncherCommand& command) {
    // These checks need the finished command because an option may stand before the action it
    // clashes with, as in --log a.txt --login list. The first problem found is the one told, so
    // the order of the checks decides the message.
    if (command.action == Action::LoginList && !command.list.empty()) {
        return "--login list takes no list";
    }
    if ((command.action == Action::LoginAdd || command.action == Action::LoginRemove) &&
        command.list.empty()) {
        return std::string("--login ") + (command.action == Action::LoginAdd ? "add" : "remove") +
               " needs a list";
    }
    if ((command.action == Action::LoginRemove || command.action == Action::LoginList) &&
        (command.logFile || command.systemLog)) {
        return "--log and --syslog go with a run, --check or --login add, not with --login " +
               std::string(command.action == Action::LoginList ? "list" : "remove");
    }
    if (command.action == Action::ImportAutostart && command.list.empty()) {
        return "--import-autostart needs a list";
    }
    // Only a real run has steps to record, so --check with --record is refused as well.
    if (command.recordFile && command.action != Action::Run) {
        return "--record goes with a run of a list";
    }
    // Stands before the general check below, which would also catch this case but could not say
    // that runs at login keep records anyway.
    if (command.keepRecord && command.action == Action::LoginAdd) {
        return "--keep-record goes with a run of a list (runs at login keep their records "
               "anyway)";
    }
    if (command.keepRecord && command.action != Action::Run) {
        return "--keep-record goes with a run of a list";
    }
    // Only a run gets this far with keepRecord set, as the checks above have returned for the
    // other actions.
    if (command.keepRecord && command.recordFile) {
        return "--record and --keep-record both write the run's record: give one of them";
    }
    // Catches an empty record name from either parser, and on Windows also a missing one;
    // ParsePosixArguments refuses a missing word itself.
    if (command.action == Action::Timeline && command.list.empty()) {
        return "--timeline needs a record (made with --record)";
    }
    if (command.outputFile && command.action != Action::Timeline) return "-o goes with --timeline";
    if (command.action == Action::Timeline && (command.logFile || command.systemLog)) {
        return "--log and --syslog go with a run, --check or --login add, not with --timeline";
    }
    return std::nullopt;
}

std::string UnknownOption(std::string_view word) {
    return "unknown option " + std::string(word) +
           " (a list whose name begins with - follows --; --help lists the options)";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same characters, so the caller's string must outlive it.
std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

// One word of a Windows command line: up to a blank, or in quotation marks with blanks inside.
std::string TakeWord(std::string_view& text) {
    // Takes the word off the front of text. The text must not begin with a blank, or the word
    // comes out empty. Quotation marks count only at the start of a word: "a b" c gives a b and
    // leaves c, while a"b c gives a"b.
    std::string word;
    if (!text.empty() && text.front() == '"') {
        const std::size_t close = text.find('"', 1);
        // The text starts after the first mark, so its length is close - 1: in "ab" the second
        // mark is at 3 and two characters are taken. Without a closing mark the word runs to the
        // end of the line.
        word = std::string(text.substr(1, close == std::string_view::npos ? close : close - 1));
        text.remove_prefix(close == std::string_view::npos ? text.size() : close + 1);
    } else {
        std::size_t end = 0;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        word = std::string(text.substr(0, end));
        text.remove_prefix(end);
    }
    // Moves on to the next word, so that an empty text afterwards means the end of the line.
    text = SkipBlanks(text);
    return word;
}

std::string WithoutSurroundingQuotes(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // The size check keeps a single quotation mark from serving as both the opening and the
    // closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

}  // namespace

// The first element is already read as an option or part of the list, so the program's own name
// must not be among the arguments. When the loop ends, next is the index of the first word of the
// list, or the size when there is none.
LauncherCommand ParsePosixArguments(const std::vector<std::string>& arguments) {
    LauncherCommand command;
    std::size_t next = 0;
    for (; next < arguments.size(); ++next) {
        const std::string& word = arguments[next];
        if (word == "--") {
            ++next;
            break;
        }
        // The test for an empty word has to come first, as front() must not be called on an empty
        // string. Such a word ends the options.
        if (word.empty() || word.front() != '-') break;
        if (TakeFlag(word, command)) continue;
        if (word == "--syslog") {
            command.systemLog = true;
        } else if (word == "--log") {
            if (next + 1 >= arguments.size()) return Refused("--log needs the name of a file");
            // The next word is taken as the file whatever it looks like: --log --check logs into a
            // file named --check.
            command.logFile = arguments[++next];
        } else if (word.rfind("--log=", 0) == 0) {
            // Skips the six characters of --log=, so --log=a.txt gives a.txt. An empty rest is
            // refused after the chain, together with an empty word after --log.
            command.logFile = word.substr(6);
        } else if (word == "--record") {
            if (next + 1 >= arguments.size()) return Refused("--record needs the name of a file");
            command.recordFile = arguments[++next];
        } else if (word.rfind("--record=", 0) == 0) {
            command.recordFile = word.substr(9);
        } else if (word == "--login") {
            // The size is tested first, so next moves only when there is a word for the verb.
            if (next + 1 >= arguments.size() || !TakeLoginVerb(arguments[++next], command)) {
                return Refused(std::string(kLoginUsage));
            }
        } else if (word == "--import-autostart") {
            command.action = Action::ImportAutostart;
        } else if (word == "--timeline") {
            // The record comes right after it, and -o may follow the record.
            command.action = Action::Timeline;
            if (next + 1 >= arguments.size()) {
                return Refused("--timeline needs a record (made with --record)");
            }
            command.list = arguments[++next];
            command.listWords = 1;
        } else if (word == "-o" || word == "--output") {
            if (next + 1 >= arguments.size()) return Refused("-o needs the name of a file");
            command.outputFile = arguments[++next];
        } else {
            return Refused(UnknownOption(word));
        }
        if (command.logFile && command.logFile->empty()) {
            return Refused("--log needs the name of a file");
        }
        if (command.recordFile && command.recordFile->empty()) {
            return Refused("--record needs the name of a file");
        }
    }
    if (command.action == Action::Timeline) {
        // The record was already taken in the loop, so whatever is left, even after --, is one
        // word too many.
        if (next < arguments.size()) return Refused("--timeline takes one record");
    } else {
        command.list = list_format::ListNameFromWords(arguments, next);
        // Cannot wrap around, since next is never past the size. For --check my list.zrv it is 3 -
        // 1 = 2 words, and 0 means that no list was given.
        command.listWords = arguments.size() - next;
    }
    if (const std::optional<std::string> problem = LoginListProblem(command)) {
        return Refused(*problem);
    }
    return command;
}

// Works on the unsplit tail because a list name may hold blanks without quotation marks. At each
// turn rest begins at a word, never at a blank.
LauncherCommand ParseWindowsTail(std::string_view tail) {
    LauncherCommand command;
    std::string_view rest = SkipBlanks(tail);
    while (!rest.empty() && (rest.front() == '-' || rest.front() == '/')) {
        // The word is read from a copy, so that a word beginning with / that turns out to be a
        // path is still whole in rest when the loop ends.
        std::string_view probe = rest;
        const std::string word = TakeWord(probe);
        if (word == "/?") {
            command.action = Action::Help;
            rest = probe;
            continue;
        }
        if (rest.front() == '/') break;  // a path such as /lists/a.zrv, which Windows also takes
        // From here on the word is used up. For -- that leaves rest at the list, which may then
        // begin with - itself.
        rest = probe;
        if (word == "--") break;
        if (TakeFlag(word, command)) continue;
        if (word == "--log") {
            if (rest.empty()) return Refused("--log needs the name of a file");
            command.logFile = TakeWord(rest);
            if (command.logFile->empty()) return Refused("--log needs the name of a file");
        } else if (word == "--record") {
            // TakeWord gives an empty word at the end of the line, so the check below covers a
            // missing name as well as an empty pair of quotation marks.
            command.recordFile = TakeWord(rest);
            if (command.recordFile->empty()) return Refused("--record needs the name of a file");
        } else if (word == "--login") {
            // At the end of the line the verb is empty and is refused like an unknown one.
            if (!TakeLoginVerb(TakeWord(rest), command)) return Refused(std::string(kLoginUsage));
        } else if (word == "--import-autostart") {
            command.action = Action::ImportAutostart;
        } else if (word == "--timeline") {
            command.action = Action::Timeline;
            // A missing record is not refused here; the empty list reaches LoginListProblem, which
            // has the message for it.
            command.list = TakeWord(rest);
            command.listWords = command.list.empty() ? 0 : 1;
        } else if (word == "-o" || word == "--output") {
            command.outputFile = TakeWord(rest);
            if (command.outputFile->empty()) return Refused("-o needs the name of a file");
        } else {
            return Refused(UnknownOption(word));
        }
    }
    if (command.action == Action::Timeline) {
        if (!rest.empty()) return Refused("--timeline takes one record");
    } else {
        // Everything left is one name, so my list.zrv needs no quotation marks. The word count is
        // therefore 0 or 1 here, where ParsePosixArguments counts the words.
        command.list = WithoutSurroundingQuotes(rest);
        command.listWords = command.list.empty() ? 0 : 1;
    }
    if (const std::optional<std::string> problem = LoginListProblem(command)) {
        return Refused(*problem);
    }
    return command;
}

// Puts the text together from parts common to both systems and parts that differ. It is written by
// hand, so a change to the options in either parser has to be made here too.
std::string HelpText(CommandLineStyle style) {
    const bool windows = style == CommandLineStyle::Windows;
    std::string text =
        windows ? "Usage: Zorvi.exe [OPTIONS] [--] LIST\n" : "Usage: zorvi [OPTIONS] [--] LIST\n";
    text +=
        "Starts the programs of the launch list LIST one after another, each with the\n"
        "folder, parameters, priority and pauses that the list gives it.\n"
        "\n"
        "  --check     read the list as a run would and tell, entry by entry, what would\n"
        "              happen and what is wrong; start nothing\n"
        "  --log FILE  also write each step, with the time, at the end of FILE\n"
        "              (--log=FILE is the same)\n"
        "  --record FILE  write a record of the run into FILE: each step and its time,\n"
        "              one JSON object a line\n"
        "  --keep-record  keep the run's record among the list's last runs, which the\n"
        "              editor shows (File > Last runs); runs at login always do\n"
        "  --timeline RECORD  draw the run of RECORD (made with --record) as an SVG\n"
        "              picture on standard output\n"
        "  -o FILE     with --timeline: write the picture into FILE\n";
    // Only ParsePosixArguments knows --syslog; a Windows line with it is refused as an unknown
    // option.
    if (!windows) text += "  --syslog    also write each step to the system log\n";
    text += windows
                ? "  --login add LIST     run LIST at every login from now on; with --log\n"
                  "                       before it, each run at login writes that log\n"
                : "  --login add LIST     run LIST at every login from now on; with --log or\n"
                  "                       --syslog before it, each run at login writes that log\n";
    text +=
        "  --login remove LIST  run LIST at login no more\n"
        "  --login list         tell which lists run at login, and where that is set\n"
        "  --import-autostart LIST  add the programs that the desktop starts at login\n"
        "              by itself to the end of LIST (made when missing); the desktop's\n"
        "              entries are left as they are\n";
    // /? is taken by ParseWindowsTail alone, so only the Windows text names it.
    text += windows ? "  -h, --help, /?  show this text\n" : "  -h, --help  show this text\n";
    text +=
        "  --version   show the version\n"
        "  --          end of the options: a list whose name begins with - follows it\n"
        "\n";
    text += windows ? "LIST is a path, or a file name in the current folder; it may hold blanks,\n"
                      "with or without quotation marks around it.\n"
                    : "LIST is a path, or a file name in the current folder. The words after the\n"
                      "options are one name, blanks included.\n";
    text +=
        "\n"
        "Exit codes: 0 every enabled entry was started; 1 the current folder cannot be\n"
        "read; 2 the list cannot be read, an entry could not be started, the command\n"
        "line is wrong, or --check found a problem";
    // The common part ends without punctuation so that either ending fits. The line on signals
    // matches the code RunLauncher returns after a stop: signal 2 gives 130.
    text += windows ? ".\n" : ";\n128+n the run was stopped by signal n.\n";
    return text;
}

std::string VersionText() { return std::string(kProgramAndVersion) + "\n"; }

}  // namespace zorvi::launcher
