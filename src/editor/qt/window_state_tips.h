#pragma once
// What each choice of the window-state group does on the desktop the editor runs on: the launcher
// reaches windows on Linux through X11 only.

#include <QString>
#include <QStringList>

#include "editor/editor_texts.h"

namespace zorvi::editor::qt {

// A Wayland session without X11: Wayland's socket is named and DISPLAY is not.
bool WaylandWithoutX11(const QString& waylandDisplay, const QString& sessionType,
                       const QString& display);
// The same, for the environment the editor runs in.
bool WaylandWithoutX11HereAndNow();

// One tip per choice, in the group's order: norm, max, min, hide.
QStringList WindowStateTips(bool waylandWithoutX11);
// The same in the words of a language file.
QStringList WindowStateTips(const TEditorTexts& texts, bool waylandWithoutX11);

}  // namespace zorvi::editor::qt
