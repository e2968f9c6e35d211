#include "editor/qt/icons.h"

namespace zorvi::editor::qt {

namespace {

// A theme may name an icon that it only has in a format that this Qt cannot draw (SVG without the
// plugin); such an icon yields no picture, and ours is taken instead.
QIcon ThemeOr(const char* themeName, const char* fallback) {
    QIcon themed = QIcon::fromTheme(themeName);
    if (!themed.isNull() && !themed.pixmap(16, 16).isNull()) return themed;
    return QIcon(QString(":/zorvi/icons/") + fallback);
}

}  // namespace

QIcon ImageListIcon(Picture picture) {
    switch (picture) {
        case Picture::New: return ThemeOr("document-new", "new.png");
        case Picture::Open: return ThemeOr("document-open", "open.png");
        case Picture::Save: return ThemeOr("document-save", "save.png");
        case Picture::About: return ThemeOr("help-about", "about.png");
        case Picture::LanguageFile: return ThemeOr("preferences-desktop-locale", "language.png");
        case Picture::None: break;
    }
    return {};
}

QIcon ArrowUpIcon() { return ThemeOr("go-up", "up.png"); }

QIcon ArrowDownIcon() { return ThemeOr("go-down", "down.png"); }

QIcon ProgramIcon() {
    QIcon icon(":/zorvi/icons/zorviedit-48.png");
    icon.addFile(":/zorvi/icons/zorviedit-32.png");
    icon.addFile(":/zorvi/icons/zorviedit-16.png");
    return icon;
}

}  // namespace zorvi::editor::qt
