#include "editor/qt/main_window.h"

#include <QCloseEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "editor/handler_guard.h"
#include "editor/qt/bands.h"
#include "editor/qt/icons.h"
#include "editor/qt/tool_button.h"

namespace zorvi::editor::qt {

namespace {

// The designed client area: tool bar and both bands, without the menu bar.
constexpr QSize kDesignedClient(433, 349);

}  // namespace

MainWindow::MainWindow(TFormZorviEdit& form, QtHost& host) : form_(form), host_(host) {
    guard_ = [this](const std::function<void()>& action) {
        Guarded(host_, action);
        // A command may have replaced the window's texts (Language file...).
        FitToTexts();
    };
    host_.SetWindow(this);
    setObjectName("FormZorviEdit");
    setWindowTitle(kFormCaption);
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    const std::string separator = QLocale().groupSeparator().toStdString();
    for (TUpDown* upDown : {&form_.UDPauseBefore, &form_.UDPauseAfter, &form_.UDFreeMegs}) {
        upDown->SetThousandsSeparator(separator);
    }

    BuildMenus();
    BuildToolBar();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildSectionBand(form_, guard_, central));
    layout->addWidget(BuildSettingsBand(form_, guard_, central), 1);
    setCentralWidget(central);
    ChainTabOrder();
    FitToTexts();
}

void MainWindow::BuildMenus() {
    menuBar()->setObjectName("MainMenu1");
    const auto menu = [&](TMenuItem& title, std::initializer_list<TMenuItem*> items) {
        QMenu* widget = menuBar()->addMenu(QString());
        Bind(title, widget);
        for (TMenuItem* item : items) {
            if (item == &form_.Exit1) widget->addSeparator();
            Bind(*item, widget->addAction(QString()), guard_);
        }
    };
    menu(form_.File1, {&form_.New, &form_.Open1, &form_.Save1, &form_.SaveAs, &form_.Exit1});
    menu(form_.Language1, {&form_.Lfile});
    menu(form_.Help1, {&form_.About1});

    // The captions' Alt letters ("&File") open their menus through the menu bar itself. F10 opens
    // the first menu, from where the arrows reach the others, as on the desktops that have the key
    // for the menu bar; Qt leaves it to the program.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName("MenuKey");
    connect(menuKey, &QShortcut::activated, this, &MainWindow::OpenFirstMenu);
}

// Opened as its Alt letter opens it: with its first item that can be chosen highlighted.
void MainWindow::OpenFirstMenu() {
    const QList<QAction*> menus = menuBar()->actions();
    if (menus.isEmpty() || !menus.first()->menu()) return;
    QMenu* menu = menus.first()->menu();
    menuBar()->setActiveAction(menu->menuAction());
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator() && item->isEnabled() && item->isVisible()) {
            menu->setActiveAction(item);
            return;
        }
    }
}

void MainWindow::BuildToolBar() {
    QToolBar* bar = addToolBar(QString());
    bar->setObjectName("ToolBar1");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    const auto button = [&](TToolButton& model) {
        auto* widget = new ToolButton(bar);
        Bind(model, widget, guard_);
        bar->addWidget(widget);
    };
    button(form_.TBNew);
    button(form_.TBOpen);
    button(form_.TBSave);
    bar->addSeparator()->setObjectName("ToolButton3");
    button(form_.TBAbout);
}

const std::vector<const char*>& MainWindow::TabOrder() {
    static const std::vector<const char*> order{
        // The settings band first, so that the focus starts in the program's edit.
        "EFileName", "EDefDir", "ECommandLine",
        "RGWindowPosition0", "RGWindowPosition1", "RGWindowPosition2", "RGWindowPosition3",
        "RGPriority0", "RGPriority1", "RGPriority2", "RGPriority3",
        "EFreeMegs", "EPauseBefore", "EPauseAfter", "BBrowseFileName",
        // Then the section band.
        "CBDisabled", "LBSectionNames", "BBDown", "BBUp", "BNewSection", "ESectionName",
        "BDeleteSection", "BTestSection", "CBInvisible"};
    return order;
}

void MainWindow::ChainTabOrder() {
    QWidget* previous = nullptr;
    for (const char* name : TabOrder()) {
        QWidget* widget = findChild<QWidget*>(name);
        if (!widget) continue;
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }
}

// Never smaller than designed; larger only as far as the texts in this desktop's fonts need.
void MainWindow::FitToTexts() {
    layout()->activate();
    const QSize designed(kDesignedClient.width(),
                         kDesignedClient.height() + menuBar()->sizeHint().height());
    setFixedSize(sizeHint().expandedTo(designed));
}

void MainWindow::FocusFirstControl() {
    for (const char* name : TabOrder()) {
        QWidget* widget = findChild<QWidget*>(name);
        if (widget && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window restored from the task bar is shown again by the system; that is no new showing.
    if (event->spontaneous()) return;
    guard_([this] { form_.FormShow(); });
    FocusFirstControl();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (MayCloseWindow(host_, form_)) {
        event->accept();
    } else {
        event->ignore();
    }
}

QtEditor::QtEditor(EditorSystem& system) : form(host, system) {}

void QtEditor::Start(const std::string& path, const std::string& startDirectory) {
    form.InitializeEditor(path, startDirectory);
    window.FitToTexts();  // start-up applies the chosen language file
}

}  // namespace zorvi::editor::qt
