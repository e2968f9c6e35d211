#pragma once
// The editor's texts that belong to no control: messages, questions, dialogs, file filters, the
// About box. Each holds its English text until a language file replaces it (language_table.cpp).

#include <string>

namespace zorvi::editor {

inline constexpr const char* kZorviFilter = "Zorvi files|*.zrv";
inline constexpr const char* kMsgEmptyName = "Section name must be not empty";
inline constexpr const char* kMsgDuplicateName = "You have another section with same name";
inline constexpr const char* kMsgSaveFirst = "Save file first?";
inline constexpr const char* kMsgNoAutostart =
    "The desktop starts no program at login that could be imported.";
inline constexpr const char* kMsgNotTurnedOff = "These entries could not be turned off:";

// What the user reads when a file could not be written; see FileFailureText.
struct FileFailureWords {
    std::string IsFolder = "a folder has that name.";
    std::string NoAccess = "the file is read-only or you may not write to its folder.";
    std::string DiskFull = "the disk is full.";
    std::string FolderMissing = "its folder does not exist.";
    std::string Refused = "the system refused it.";
    std::string Details = "Details:";
};

struct TEditorTexts {
    // Messages and questions
    std::string EmptyName = kMsgEmptyName;
    std::string DuplicateName = kMsgDuplicateName;
    std::string SaveFirst = kMsgSaveFirst;
    std::string NoAutostart = kMsgNoAutostart;
    std::string NotTurnedOff = kMsgNotTurnedOff;
    std::string CouldNotSave = "Could not save";
    std::string CouldNotWriteTestList = "Could not write the test list";
    // "Could not set "<list>" to run at login: <reason>", the list's name in place of %s.
    std::string LoginNotSet = "Could not set \"%s\" to run at login:";
    std::string LoginNotStopped = "Could not stop \"%s\" from running at login:";
    std::string TestNotOpened = "The list could not be opened:";
    // Save as of a list that runs at login: %1 the old file, %2 the new one.
    std::string LoginFollows =
        "The list runs at login as \"%1\". Should its login entry run \"%2\" from now on?";
    // The launcher's report on a test: %1 the section, %2 the launcher's exit code; the report
    // follows, or the second text says that there was none.
    std::string TestReport = "The launcher reported this for the test of \"%1\" (exit code %2):";
    std::string TestFailedSilently =
        "The test of \"%1\" did not go well: the launcher ended with exit code %2 and gave no "
        "reason.";
    std::string NoProgramForLists =
        "no program is set up to run .zrv files. Set up the launcher Zorvi.exe to open them, as "
        "its documentation tells.";
    // The place the launcher was looked for in place of %s.
    std::string LauncherNotFound =
        "the launcher was not found at %s nor in PATH. Install Zorvi, or put the launcher zorvi "
        "beside the editor.";
    std::string LauncherNotStarted = "the launcher could not be started (%s).";
    std::string LanguageSettingInvalid = "Invalid data type for 'Language file'";
    std::string LanguageSettingNotWritten = "Failed to set data for 'Language file'";
    FileFailureWords FileFailure;

    // File > Last runs; %1 in the caption is the list's file name.
    std::string LastRunsCaption = "Last runs of %1";
    std::string LastRunsWhen = "When";
    std::string LastRunsLength = "How long";
    std::string LastRunsProblems = "Problems";
    std::string LastRunsNoProblem = "none";
    std::string LastRunsCut = "did not end";  // a record that stops before the run's end
    std::string LastRunsPicture = "Open as &picture...";
    std::string LastRunsClose = "Close";
    std::string LastRunsUnsaved =
        "This list has not been saved yet. Runs are recorded for a list's file: save it, let it "
        "run at login, then look here.";
    std::string NoRuns =
        "No run of this list has been recorded yet. Each run at login keeps its record, and so "
        "does a run with zorvi --keep-record.";
    std::string NoRunsFolder = "The recorded runs cannot be found:";
    std::string SvgPictures = "SVG pictures";

    // Dialogs
    std::string Confirm = "Confirm";
    std::string Ok = "OK";
    std::string Cancel = "Cancel";
    std::string ZorviFiles = "Zorvi files";
    std::string LanguageFiles = "Language files";
    std::string Programs = "Programs";
    std::string AllFiles = "All files";

    // The About box
    std::string AboutCaption = "About ZorviEdit";
    std::string AboutProgramLabel = "Program:";
    std::string AboutProgram = "Launch list editor";
    std::string AboutListsLabel = "Lists:";
    std::string AboutLists = "*.zrv, run by the Zorvi launcher";
    std::string AboutText1 =
        "Zorvi starts the programs of a launch list one after another, each with its folder, "
        "parameters, window state, priority and pauses.";
    std::string AboutText2 =
        "This editor builds those lists: add, name, order, disable and delete sections, set what "
        "each one starts, save the list and try a section on its own with the Test button.";
    std::string AboutText3 =
        "Launch lists are plain text files with the extension .zrv; a list saved here runs "
        "wherever the launcher runs.";

    // What each window state does, as the Linux editor tells under the group's hint.
    std::string WindowTipNormal = "The program shows its first window as it chooses.";
    std::string WindowTipMaximized =
        "Once the program has shown its first window, the launcher asks the window manager to "
        "maximize it.";
    std::string WindowTipMinimized =
        "Once the program has shown its first window, the launcher asks the window manager to "
        "minimize it.";
    std::string WindowTipHidden =
        "Once the program has shown its first window, the launcher minimizes it and keeps it off "
        "the task bar: X11 has no hidden window that could be brought back.";
    std::string WindowTipNoX11 =
        "No effect in this session: it runs Wayland without X11, and the launcher reaches windows "
        "through X11 only.";
    std::string WindowTipXWaylandOnly =
        "In this Wayland session only for programs that run through XWayland: a program that "
        "speaks Wayland shows its window as it chooses.";
    std::string WindowTipSwayMaximized =
        "No effect in sway: it tiles its windows and has no maximized state.";
    std::string WindowTipSwayScratchpad =
        "In sway: once the program has shown its first window, the launcher moves it to sway's "
        "scratchpad, from where \"scratchpad show\" brings it back.";

    // The grouping of long numbers ("60,000"); empty: the user's number format.
    std::string ThousandsSeparator;
};

// "%s" in text replaced by value (the first only).
std::string WithValue(const std::string& text, const std::string& value);

// A file dialog's filter ("Description|patterns|..."), its descriptions in the language's words.
std::string TranslatedFilter(const std::string& filter, const TEditorTexts& texts);

}  // namespace zorvi::editor
