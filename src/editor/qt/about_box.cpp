#include "editor/qt/about_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/qt/icons.h"
#include "zorvi/version.h"

namespace zorvi::editor::qt {

namespace {

constexpr const char* kAboutText =
    "Zorvi starts the programs of a launch list one after another, each with its folder, "
    "parameters, priority and pauses.\n\n"
    "This editor builds those lists: add, name, order, disable and delete sections, set what "
    "each one starts, save the list and try a section on its own with the Test button.\n\n"
    "Launch lists are plain text files with the extension .zrv; a list saved here runs "
    "wherever the launcher runs.";

// The fields and the text have the colour of the window, as read-only information does.
void LookReadOnly(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    field->setPalette(palette);
}

QLineEdit* ReadOnlyField(const char* name, const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setCursorPosition(0);
    LookReadOnly(field);
    return field;
}

QLabel* Label(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

FormAbout::FormAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("FormAbout");
    setWindowTitle("About ZorviEdit");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* picture = Label("IZorvi", {}, this);
    picture->setPixmap(ProgramIcon().pixmap(32, 32));
    picture->setFixedSize(33, 33);

    auto* name = Label("Label1", "ZorviEdit " ZORVI_VERSION_TEXT, this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* edit2 = ReadOnlyField("Edit2", "Launch list editor", this);
    auto* edit1 = ReadOnlyField("Edit1", "*.zrv, started by zorvi", this);

    auto* fields = new QGridLayout;
    fields->addWidget(name, 0, 0, 1, 2);
    fields->addWidget(Label("Label3", "Program:", this), 1, 0);
    fields->addWidget(edit2, 1, 1);
    fields->addWidget(Label("Label2", "Lists:", this), 2, 0);
    fields->addWidget(edit1, 2, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(fields, 1);

    auto* memo = new QPlainTextEdit(kAboutText, this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setMinimumSize(253, 117);
    LookReadOnly(memo);

    auto* close = new QPushButton("OK", this);
    close->setObjectName("BClose");
    close->setMinimumSize(75, 25);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(memo, 1);
    bottom->addWidget(close, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom, 1);

    // OK comes first in the tab order, so Enter and Space close the box at once.
    setTabOrder(close, edit2);
    setTabOrder(edit2, edit1);
    setTabOrder(edit1, memo);
    close->setFocus();

    const QSize designed(353, 210);
    setFixedSize(sizeHint().expandedTo(designed));
}

}  // namespace zorvi::editor::qt
