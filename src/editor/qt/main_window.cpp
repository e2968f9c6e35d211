#include "editor/qt/main_window.h"

#include <QCloseEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "editor/handler_guard.h"
#include "editor/qt/bands.h"
#include "editor/qt/icons.h"
#include "editor/qt/tool_button.h"

namespace zorvi::editor::qt {

namespace {

// The designed client area: tool bar and both bands, without the menu bar.
constexpr QSize kDesignedClient(433, 389);

}  // namespace

MainWindow::MainWindow(TFormZorviEdit& form, QtHost& host) : form_(form), host_(host) {
    guard_ = [this](const std::function<void()>& action) {
        Guarded(host_, action);
        // A command may have replaced the window's texts (Language file...).
        FitToTexts();
    };
    host_.SetWindow(this);
    host_.SetTexts(&form_.Texts);
    setObjectName("FormZorviEdit");
    form_.FormCaption.OnMirror = [this] {
        setWindowTitle(QString::fromStdString(form_.FormCaption.Caption()));
    };
    form_.SetTitleSeparator(" \u2014 ");
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    form_.SetThousandsSeparator(QLocale().groupSeparator().toStdString());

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

    // The launchers of tests report when they end; a look a few times a second costs nothing
    // while none runs.
    auto* testWatch = new QTimer(this);
    testWatch->setObjectName("TestWatch");
    connect(testWatch, &QTimer::timeout, this,
            [this] { Guarded(host_, [this] { form_.WatchTestRuns(); }); });
    testWatch->start(250);
}

void MainWindow::BuildMenus() {
    menuBar()->setObjectName("MainMenu1");
    for (const TMenuDescription& description : form_.MainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString());
        Bind(*description.Title, menu, guard_);
        for (TMenuItem* item : description.Items) {
            if (item) {
                Bind(*item, menu->addAction(QString()), guard_);
            } else {
                menu->addSeparator();
            }
        }
    }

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
    int gaps = 0;
    for (TToolButton* model : form_.ToolBarButtons()) {
        if (!model) {
            // Named as the framework numbers a tool bar's buttons, the gap counting as one.
            bar->addSeparator()->setObjectName(QString("ToolButton%1").arg(3 + gaps++));
            continue;
        }
        auto* widget = new ToolButton(bar);
        Bind(*model, widget, guard_);
        bar->addWidget(widget);
    }
}

std::vector<QWidget*> MainWindow::TabOrder() const {
    std::vector<QWidget*> widgets;
    const auto add = [&](const QString& name) {
        if (auto* widget = findChild<QWidget*>(name)) widgets.push_back(widget);
    };
    for (TControl* control : form_.TabOrder()) {
        const QString name = QString::fromStdString(control->Name());
        if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            for (std::size_t i = 0; i < group->Items().size(); ++i) add(name + QString::number(i));
        } else {
            add(name);
        }
    }
    return widgets;
}

void MainWindow::ChainTabOrder() {
    QWidget* previous = nullptr;
    for (QWidget* widget : TabOrder()) {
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
    for (QWidget* widget : TabOrder()) {
        if (widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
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

QtEditor::QtEditor(EditorSystem& system, std::span<const list_format::KeyRow> rows)
    : form(host, system, rows) {}

void QtEditor::Start(const std::string& path, const std::string& startDirectory) {
    form.InitializeEditor(path, startDirectory);
    window.FitToTexts();  // start-up applies the chosen language file
}

}  // namespace zorvi::editor::qt
