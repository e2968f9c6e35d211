// File > Last runs: the runs of the open list that were recorded (at login, or with
// --keep-record), read from the user's runs folder, and the chosen one's picture.
#include <algorithm>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/file_failure_text.h"
#include "editor/form_zorvi_edit.h"
#include "editor/message_text.h"
#include "timeline/kept_records.h"
#include "timeline/record_reader.h"
#include "timeline/run_timeline.h"
#include "timeline/timeline_svg.h"

namespace zorvi::editor {

namespace {

// Below ten seconds one decimal is kept, from there on none: 9.44 gives "9.4 s" and 12.6 gives "13
// s".
std::string LengthText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds < 10 ? "%.1f s" : "%.0f s", seconds);
    return text;
}

// Cuts after the last slash of either kind, whatever the system; a path without one comes back
// whole.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the last dot counts, so "a.b.zrv" gives "a.b"; a name whose only dot leads it, such as
// ".zrv", stays whole.
std::string WithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

// The runs folder is named from the list's canonical path, so a list without a file has none to
// look in. Each usable record there becomes a row, and the host gets the rows with a callback that
// saves a chosen run as a picture.
void TFormZorviEdit::LastRuns1Click() {
    if (CurrentFileName.empty()) {
        host_.ShowMessage(Texts.LastRunsUnsaved);
        return;
    }
    std::string why;
    const std::optional<std::string> runs = system_.RunRecordsFolder(why);
    if (!runs) {
        host_.ShowMessage(Texts.NoRunsFolder + "\n" + why);
        return;
    }
    const std::string separator(1, system_.PathSeparator());
    // Whether "A" and "a" are the same path tells the folder naming how this system treats case.
    const std::string folder =
        *runs + separator +
        timeline::ListRecordsFolderName(system_.CanonicalPath(CurrentFileName),
                                        system_.SamePath("A", "a"));

    // Newest first: record names sort with the time the run began.
    std::vector<platform::FolderItem> items = system_.FolderItems(folder);
    std::sort(items.begin(), items.end(),
              [](const platform::FolderItem& a, const platform::FolderItem& b) {
                  return a.name > b.name;
              });
    TLastRunsView view;
    std::vector<std::string> svgNames;
    auto timelines = std::make_shared<std::vector<timeline::RunTimeline>>();
    for (const platform::FolderItem& item : items) {
        const std::optional<std::string> utc = timeline::UtcOfRecordFileName(item.name);
        // Folders and names that hold no time are passed over before anything is read.
        if (item.isFolder || !utc) continue;
        const platform::FileContents contents = system_.ReadFile(folder + separator + item.name);
        if (!contents.readable) continue;
        const std::vector<timeline::RecordEvent> events = timeline::ReadRecord(contents.bytes);
        if (events.empty()) continue;
        timeline::RunTimeline run = timeline::BuildTimeline(events);
        TLastRunsView::Run row;
        const std::optional<std::int64_t> seconds = timeline::UnixSecondsOf(*utc);
        // The time taken from the file name stands in when it cannot be converted or the local
        // text comes out empty.
        row.When = seconds ? system_.LocalTimeText(*seconds) : *utc;
        if (row.When.empty()) row.When = *utc;
        row.Length = LengthText(run.end);
        row.Problems = run.problems == 0 ? Texts.LastRunsNoProblem : std::to_string(run.problems);
        // A record without an exit code adds its note after the count: two problems read "2, " and
        // then the note.
        if (!run.exitCode) row.Problems += ", " + Texts.LastRunsCut;
        row.Drawing = timeline::DrawTimeline(run);
        // The row, its file name and its timeline are appended together, after the last check that
        // can skip a record, so one index fits all three.
        view.Runs.push_back(std::move(row));
        svgNames.push_back(WithoutExtension(FileNameOf(CurrentFileName)) + " " +
                           item.name.substr(0, item.name.find('.')) + ".svg");
        timelines->push_back(std::move(run));
    }
    if (view.Runs.empty()) {
        host_.ShowMessage(Texts.NoRuns);
        return;
    }
    view.Caption = FilledIn(Texts.LastRunsCaption, {FileNameOf(CurrentFileName)});
    view.WhenTitle = Texts.LastRunsWhen;
    view.LengthTitle = Texts.LastRunsLength;
    view.ProblemsTitle = Texts.LastRunsProblems;
    view.PictureCaption = Texts.LastRunsPicture;
    view.CloseCaption = Texts.LastRunsClose;
    // The callback shares the timelines and holds its own copy of the file names, so both outlast
    // this method; the form is held by plain pointer and must still exist when the callback runs.
    view.OpenAsPicture = [this, timelines, svgNames](std::size_t run) {
        if (run >= timelines->size()) return;
        PictureDialog.DefaultExt = "svg";
        PictureDialog.Filter = Texts.SvgPictures + "|*.svg";
        PictureDialog.FileName = svgNames[run];
        if (!host_.ExecuteSaveDialog(PictureDialog) || PictureDialog.FileName.empty()) return;
        platform::FileError error;
        if (!system_.WriteFile(PictureDialog.FileName, timeline::TimelineSvg((*timelines)[run]),
                               error)) {
            host_.ShowMessage(FileFailureText(Texts.FileFailure, Texts.CouldNotSave,
                                              PictureDialog.FileName, system_.PathSeparator(),
                                              error.kind, error.text));
        }
    };
    host_.ShowLastRuns(view);
}

}  // namespace zorvi::editor
