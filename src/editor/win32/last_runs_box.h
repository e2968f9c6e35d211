#pragma once
// File > Last runs: the recorded runs of the open list in a list view, the chosen run's picture
// beneath it, painted with GDI from the shapes of its drawing, "Open as picture..." and Close.
// Modal and resizable; made anew each time.

#include <windows.h>

#include <cstddef>
#include <functional>

#include "editor/last_runs_view.h"

namespace zorvi::editor::win32 {

// Shows the box until the user closes it. The picture button calls openAsPicture with the box
// (the owner of whatever the call opens) and the run whose picture shows.
void ShowLastRunsBox(HWND owner, HFONT font, const TLastRunsView& view,
                     const std::function<void(HWND box, std::size_t run)>& openAsPicture);

}  // namespace zorvi::editor::win32
