#pragma once
// The dialog of File > Last runs: the recorded runs of the open list, newest first, each with
// when it began, how long it took and how many problems it had, and the chosen run's picture
// beneath, drawn from the same shapes as the SVG of zorvi --timeline.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "timeline/timeline_drawing.h"

namespace zorvi::editor {

struct TLastRunsView {
    struct Run {
        std::string When;
        std::string Length;
        std::string Problems;
        timeline::TimelineDrawing Drawing;
    };
    std::string Caption;
    std::string WhenTitle;
    std::string LengthTitle;
    std::string ProblemsTitle;
    std::string PictureCaption;  // the button that saves the chosen run's picture
    std::string CloseCaption;
    std::vector<Run> Runs;  // at least one
    // Saves the picture of Runs[run], asking where; called from within the dialog.
    std::function<void(std::size_t run)> OpenAsPicture;
};

}  // namespace zorvi::editor
