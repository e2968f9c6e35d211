#pragma once
// The editor's main window: the menus, the tool bar and the two bands, each control bound to the
// form's model. The window only mirrors; every command runs in TFormZorviEdit.

#include <QMainWindow>

#include "editor/form_zorvi_edit.h"
#include "editor/qt/control_binding.h"
#include "editor/qt/qt_host.h"

namespace zorvi::editor::qt {

class MainWindow : public QMainWindow {
public:
    MainWindow(TFormZorviEdit& form, QtHost& host);

    // The widgets of the form's Tab order, a radio group's buttons in its place.
    std::vector<QWidget*> TabOrder() const;
    // Sizes the window to its texts, which a language file may have changed; never below the
    // designed size.
    void FitToTexts();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The tool bar is part of the window's design: it offers no menu to hide it.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void BuildMenus();
    void BuildToolBar();
    void OpenFirstMenu();
    void ChainTabOrder();
    void FocusFirstControl();

    TFormZorviEdit& form_;
    QtHost& host_;
    ActionGuard guard_;
};

// The form, its host and its window together, destroyed in the right order: the window (whose
// widgets hold handlers into the form) before the form, the form before the host it calls. The
// system is the caller's and outlives them.
struct QtEditor {
    // rows: the entry's keys that the panel shows (the list format's own unless a test adds one).
    explicit QtEditor(EditorSystem& system,
                      std::span<const list_format::KeyRow> rows = list_format::EntryRows());
    // InitializeEditor with the command line's path and start directory.
    void Start(const std::string& path, const std::string& startDirectory);

    QtHost host;
    TFormZorviEdit form;
    MainWindow window{form, host};
};

}  // namespace zorvi::editor::qt
