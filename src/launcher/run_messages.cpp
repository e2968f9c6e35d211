/*
 * Builds the sentences that explain unreadable lists, failed starts and program ends.
 * StartFailureReason is the shared core: the full text for terminal and logs and the short status
 * line both wrap it, so the two give the same reason.
 */
#include "launcher/run_messages.h"

namespace zorvi::launcher {

using platform::ReadProblem;
using platform::StartFailure;

std::string UnreadableListText(const std::string& listPath, const platform::ReadCheck& check) {
    std::string reason;
    switch (check.problem) {
        case ReadProblem::Missing: reason = "there is no such file"; break;
        case ReadProblem::IsFolder: reason = "it is a folder, not a launch list"; break;
        case ReadProblem::NotAFile: reason = "it is not a file"; break;
        case ReadProblem::AccessDenied: reason = "permission denied"; break;
        case ReadProblem::Other:
        // Without a fixed wording, the system's own text is the reason.
        case ReadProblem::None: reason = check.systemText; break;
    }
    return listPath + ": cannot be read: " + reason;
}

std::string StartFailureReason(const platform::ProcessStart& start,
                               const platform::StartResult& result, char separator) {
    switch (result.failure) {
        case StartFailure::ProgramNotFound:
            // A name alone is taken from the working folder, as a path would be; neither system
            // looks for it along PATH here.
            if (start.program.find(separator) == std::string::npos &&
                start.program.find('/') == std::string::npos) {
                return "there is no such program in the launcher's working folder (programs are "
                       "not looked for along PATH: give the full path)";
            }
            return "there is no program at that path";
        case StartFailure::FolderNotFound:
            // An unset directory leaves the name blank instead of failing.
            return "its folder " + start.directory.value_or(std::string()) + " does not exist";
        case StartFailure::NotExecutable: return "the file may not be run";
        case StartFailure::BadFormat: return "the file is not a program this system can run";
        case StartFailure::CommandLineTooLong:
            return "the program and its parameters are longer than the system allows";
        case StartFailure::Other:
        case StartFailure::None: break;
    }
    // The system's words stand in as the reason itself, which is why StartFailureText does not add
    // them again for Other.
    return result.systemText;
}

std::string StartFailureText(const std::string& listPath, const std::string& sectionName,
                             const platform::ProcessStart& start,
                             const platform::StartResult& result, char separator) {
    std::string text = listPath + ", entry [" + sectionName + "]: cannot start \"" + start.program +
                       "\": " + StartFailureReason(start, result, separator);
    // Adds the system's words in brackets to a fixed reason, and leaves out empty brackets when
    // the system said nothing.
    if (result.failure != StartFailure::Other && !result.systemText.empty()) {
        text += " (" + result.systemText + ")";
    }
    return text;
}

std::string StartFailureStatus(const std::string& sectionName, const platform::ProcessStart& start,
                               const platform::StartResult& result, char separator) {
    return "Could not start item [" + sectionName +
           "]: " + StartFailureReason(start, result, separator);
}

// An exit code wins over a signal, and with neither known only the bare fact is told.
std::string ProgramEndWords(const platform::WaitEnd& end) {
    if (end.exitCode) return "ended with exit code " + std::to_string(*end.exitCode);
    if (end.endSignal) return "was ended by signal " + std::to_string(*end.endSignal);
    return "ended";
}

bool EndedBadly(const platform::WaitEnd& end) {
    // An end with neither code nor signal is not counted as bad: code 0 gives false, code 3 or any
    // signal gives true.
    return end.endSignal.has_value() || (end.exitCode && *end.exitCode != 0);
}

}  // namespace zorvi::launcher
