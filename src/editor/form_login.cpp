// Run at login: the File menu's check mark for the open list, and moving its entry on Save as.
#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"
#include "editor/message_text.h"

namespace zorvi::editor {

namespace {

std::string FileNameOf(const std::string& path, char separator) {
    const std::size_t cut = path.find_last_of(std::string(1, separator) + "/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

bool TFormZorviEdit::RunsAtLogin(const std::string& path) {
    if (path.empty()) return false;
    const std::string list = system_.CanonicalPath(path);
    for (const system_settings::LoginEntry& entry : system_.LoginEntries()) {
        if (system_.SamePath(system_.CanonicalPath(entry.list), list)) return true;
    }
    return false;
}

void TFormZorviEdit::UpdateRunAtLogin() { RunAtLogin1.SetChecked(RunsAtLogin(CurrentFileName)); }

bool TFormZorviEdit::AddLoginEntry(const std::string& path) {
    const system_settings::LoginChange change = system_.AddLoginEntry(path);
    if (!change.done) {
        host_.ShowMessage(WithValue(Texts.LoginNotSet, FileNameOf(path, system_.PathSeparator())) +
                          " " + change.error);
    }
    return change.done;
}

bool TFormZorviEdit::RemoveLoginEntry(const std::string& path) {
    const system_settings::LoginChange change = system_.RemoveLoginEntry(path);
    if (!change.done) {
        host_.ShowMessage(
            WithValue(Texts.LoginNotStopped, FileNameOf(path, system_.PathSeparator())) + " " +
            change.error);
    }
    return change.done;
}

void TFormZorviEdit::RunAtLogin1Click() {
    if (RunAtLogin1.Checked()) {
        RemoveLoginEntry(CurrentFileName);
    } else if (!CurrentFileName.empty() && !Modified) {
        AddLoginEntry(CurrentFileName);
    } else if (host_.Confirm(Texts.SaveFirst) && SaveDocument()) {
        // The entry runs the file as it is on disk, so it is added only for a list saved as shown.
        AddLoginEntry(CurrentFileName);
    }
    UpdateRunAtLogin();
}

void TFormZorviEdit::FollowLoginEntry(const std::string& oldPath) {
    if (oldPath.empty() ||
        system_.SamePath(system_.CanonicalPath(oldPath), system_.CanonicalPath(CurrentFileName))) {
        return;
    }
    if (!RunsAtLogin(oldPath) ||
        !host_.Confirm(FilledIn(Texts.LoginFollows, {oldPath, CurrentFileName})))
        return;
    // The new entry first: when it cannot be made, the list still runs at login by its old name.
    if (AddLoginEntry(CurrentFileName)) RemoveLoginEntry(oldPath);
}

}  // namespace zorvi::editor
